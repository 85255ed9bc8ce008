"""An S3 server for what s3rver cannot be made to do: it keeps every
request's method, raw path and headers in a file, so a test can check how
a request was signed and where it went, and it answers listings as a
hostile server might.

usage: fake_s3.py LOGFILE MODE [KEY ...] PORT

MODE  keys:    one listing page of the KEYs; every other request succeeds
      endless: listing pages without end, each naming a new next page
      repeat:  listing pages that always name the same next page
      drip:    a listing sent a byte every half second
"""
import http.server
import json
import socketserver
import sys
import time
from xml.sax.saxutils import escape

LOG, MODE, KEYS, PORT = sys.argv[1], sys.argv[2], sys.argv[3:-1], int(sys.argv[-1])


def listing(keys, next_token=None):
    contents = ''.join('<Contents><Key>%s</Key><Size>1</Size><ETag>"x"</ETag></Contents>' % escape(k) for k in keys)
    more = ('<IsTruncated>true</IsTruncated><NextContinuationToken>%s</NextContinuationToken>' % next_token
            if next_token else '<IsTruncated>false</IsTruncated>')
    return ('<?xml version="1.0" encoding="UTF-8"?><ListBucketResult><KeyCount>%d</KeyCount>%s%s</ListBucketResult>'
            % (len(keys), more, contents)).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    pages = 0

    def log_request_line(self):
        with open(LOG, 'a') as log:
            log.write(json.dumps({'method': self.command, 'path': self.path,
                                  'headers': {k.lower(): v for k, v in self.headers.items()}}) + '\n')

    def answer(self, body=b''):
        length = int(self.headers.get('Content-Length') or 0)
        if length:
            self.rfile.read(length)
        self.send_response(200)
        self.send_header('Content-Type', 'application/xml')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.log_request_line()
        Handler.pages += 1
        if MODE == 'endless':
            self.answer(listing(['k%d' % Handler.pages], 'page%d' % Handler.pages))
        elif MODE == 'repeat':
            self.answer(listing(['k'], 'again'))
        elif MODE == 'drip':
            body = listing([])
            self.send_response(200)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.5)
        else:
            self.answer(listing(KEYS))

    def do_PUT(self):
        self.log_request_line()
        self.rfile.read(int(self.headers.get('Content-Length') or 0))
        self.send_response(200)
        self.send_header('ETag', '"x"')
        self.send_header('Content-Length', '0')
        self.end_headers()

    def do_DELETE(self):
        self.log_request_line()
        self.answer()

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


Server(('127.0.0.1', PORT), Handler).serve_forever()
