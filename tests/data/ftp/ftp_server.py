"""A loopback FTP server for the upload tests (pyftpdlib).

ftp_server.py ROOT PORT [--windows-rename] [--quota BYTES] [--tls CERTFILE]

--windows-rename  refuses to rename over an existing file, as some servers do
--quota BYTES     answers 552 to a store once ROOT holds more than BYTES
--tls CERTFILE    offers explicit TLS (AUTH TLS) for the login, with the certificate and
                  key in CERTFILE; data connections stay plain (PROT P is refused), as
                  pyftpdlib's encrypted data connections do not work with libcurl
--refuse-activate NAME
                  refuses to rename "NAME.~new~" to NAME (other renames work)
--endless-nlst    answers NLST with names that never end
--count-logins FILE
                  adds a line to FILE for every login
--slow-rename FILE
                  creates FILE at the first rename and takes half a second for each
"""
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler, BufferedIteratorProducer
from pyftpdlib.servers import FTPServer

root, port = sys.argv[1], int(sys.argv[2])
windows_rename = "--windows-rename" in sys.argv
quota = int(sys.argv[sys.argv.index("--quota") + 1]) if "--quota" in sys.argv else None
certificate = sys.argv[sys.argv.index("--tls") + 1] if "--tls" in sys.argv else None
refused = sys.argv[sys.argv.index("--refuse-activate") + 1] if "--refuse-activate" in sys.argv else None
endless_nlst = "--endless-nlst" in sys.argv
logins = sys.argv[sys.argv.index("--count-logins") + 1] if "--count-logins" in sys.argv else None
slow_rename = sys.argv[sys.argv.index("--slow-rename") + 1] if "--slow-rename" in sys.argv else None


def used_bytes():
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(root) for f in files)


class Handler(TLS_FTPHandler if certificate else FTPHandler):
    def on_login(self, username):
        if logins:
            with open(logins, "a") as counted:
                counted.write(username + "\n")

    def ftp_RNTO(self, path):
        if slow_rename:
            open(slow_rename, "a").close()
            time.sleep(0.5)
        if refused and os.path.basename(path) == refused and (self._rnfr or "").endswith(refused + ".~new~"):
            self._rnfr = None
            self.respond("550 Rename refused.")
            return
        if windows_rename and os.path.exists(path):
            self.respond("550 Cannot create a file when that file already exists.")
            return
        return super().ftp_RNTO(path)

    def ftp_PROT(self, line):
        if certificate and line.upper() == "P":
            self.respond("536 PROT P not supported.")
            return
        return super().ftp_PROT(line)

    def ftp_NLST(self, path):
        if not endless_nlst:
            return super().ftp_NLST(path)

        def names():
            n = 0
            while True:
                n += 1
                yield ("name%08d.png\r\n" % n).encode() * 64

        self.push_dtp_data(BufferedIteratorProducer(names()), isproducer=True, cmd="NLST")

    def ftp_STOR(self, file, mode="w"):
        if quota is not None and used_bytes() > quota:
            self.respond("552 Disk full.")
            return
        return super().ftp_STOR(file, mode)


# Quiet: one log line per command would fill the pipe of a caller that does not read it.
logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()
authorizer.add_user("qvn", "geheim", root, perm="elradfmwMT")
Handler.authorizer = authorizer
if certificate:
    Handler.certfile = certificate
Handler.banner = "Quorvan test server ready."
server = FTPServer(("127.0.0.1", port), Handler)
server.serve_forever()
