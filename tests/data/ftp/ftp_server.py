"""A loopback FTP server for the upload tests (pyftpdlib).

ftp_server.py ROOT PORT [--windows-rename] [--quota BYTES]

--windows-rename  refuses to rename over an existing file, as some servers do
--quota BYTES     answers 552 to a store once ROOT holds more than BYTES
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, port = sys.argv[1], int(sys.argv[2])
windows_rename = "--windows-rename" in sys.argv
quota = int(sys.argv[sys.argv.index("--quota") + 1]) if "--quota" in sys.argv else None


def used_bytes():
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(root) for f in files)


class Handler(FTPHandler):
    def ftp_RNTO(self, path):
        if windows_rename and os.path.exists(path):
            self.respond("550 Cannot create a file when that file already exists.")
            return
        return super().ftp_RNTO(path)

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
Handler.banner = "Quorvan test server ready."
server = FTPServer(("127.0.0.1", port), Handler)
server.serve_forever()
