"""Answers every request with an empty bucket listing and keeps its method,
path and headers in a file, so a test can check how it was signed.

usage: request_log.py LOGFILE PORT
"""
import http.server
import json
import sys

LOG, PORT = sys.argv[1], int(sys.argv[2])
LISTING = (b'<?xml version="1.0" encoding="UTF-8"?><ListBucketResult><KeyCount>0</KeyCount>'
           b'<IsTruncated>false</IsTruncated></ListBucketResult>')


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(LOG, 'a') as log:
            log.write(json.dumps({'method': self.command, 'path': self.path,
                                  'headers': {k.lower(): v for k, v in self.headers.items()}}) + '\n')
        self.send_response(200)
        self.send_header('Content-Type', 'application/xml')
        self.send_header('Content-Length', str(len(LISTING)))
        self.end_headers()
        self.wfile.write(LISTING)

    def log_message(self, *args):
        pass


http.server.HTTPServer(('127.0.0.1', PORT), Handler).serve_forever()
