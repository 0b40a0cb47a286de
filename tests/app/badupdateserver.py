#!/usr/bin/env python3
# tests/app/badupdateserver.py PORT MODE: a web server that answers the version check badly, on
# 127.0.0.1:PORT, until it is killed.
#   dead      reads each request and never answers
#   drip      a status line, then a header line a second, never the end of the header
#   garbage   200 with bytes that are no text for the version file
#   html      200 with a web page for the version file
#   nonote    the version file "1.9.8", then no answer for the release note
#   nothttp   a line of another protocol, then the connection closed
#   noline    no status line: a line of text, an empty line and the version file
#   nostatus  a status line without a status number, then the version file
#   banner    a mail server's greeting before the request is read, then no more
#   sshnote   the version file "1.9.8", then a line of another protocol for the release note
#   huge      200 with a body of 50 MB for the version file
import socketserver
import sys
import time

VERSION = b"1.9.8\r\nMarch 3, 2027\r\n"


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        mode = self.server.mode
        if mode == "banner":
            self.wfile.write(b"220 mail.example ESMTP ready\r\n")
            self.wfile.flush()
            time.sleep(3600)
            return
        request = self.rfile.readline().decode("latin-1")
        while self.rfile.readline() not in (b"\r\n", b"\n", b""):
            pass
        path = request.split(" ")[1] if request.count(" ") >= 2 else ""
        if mode == "dead" or (mode == "nonote" and path.endswith("note.rtf")):
            time.sleep(3600)
        elif mode == "nothttp" or (mode == "sshnote" and path.endswith("note.rtf")):
            self.wfile.write(b"SSH-2.0-OpenSSH_9.2p1\r\n")
        elif mode == "noline":
            self.wfile.write(b"Welcome\r\n\r\n" + VERSION)
        elif mode == "nostatus":
            self.wfile.write(b"HTTP/1.0 OK\r\nContent-Length: %d\r\n\r\n" % len(VERSION) +
                             VERSION)
        elif mode == "huge":
            size = 50 * 1024 * 1024
            self.wfile.write(b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % size)
            block = b"1.9.8\r\n" * 8192
            try:
                for _ in range(size // len(block)):
                    self.wfile.write(block)
            except OSError:
                pass  # the client stopped reading
        elif mode == "drip":
            self.wfile.write(b"HTTP/1.0 200 OK\r\n")
            for n in range(3600):
                self.wfile.write(b"X-Drip: %d\r\n" % n)
                self.wfile.flush()
                time.sleep(1)
        else:
            body = {"garbage": b"J\xdc\xae\x00\xff\xfe\x01\x9b" * 8,
                    "html": b"<html><body>Welcome to our new site</body></html>\r\n",
                    "nonote": VERSION, "sshnote": VERSION}[mode]
            self.wfile.write(b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


server = Server(("127.0.0.1", int(sys.argv[1])), Handler)
server.mode = sys.argv[2]
server.serve_forever()
