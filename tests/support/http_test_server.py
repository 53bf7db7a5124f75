#!/usr/bin/env python3
"""HTTP(S) server for the tests: serves files under --root on 127.0.0.1 and a free port,
echoes POST bodies, and writes the port to --port-file once it listens.

Every request is appended to the file ROOT.requests ("METHOD PATH" and the body, one line
each). A path "/moved/CODE/TARGET" answers with status CODE and "Location: TARGET" (TARGET
percent-encoded), for GET and POST alike. A path "/slow" answers with 100 bytes a second, for
a minute."""
import argparse
import functools
import http.server
import os
import ssl
import time
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_request_line(self, body):
        with open(self.server.request_log, "ab") as log:
            log.write(f"{self.command} {self.path}\n".encode() + body + b"\n")

    def redirected(self):
        if self.path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", "6000")
            self.end_headers()
            try:
                for _ in range(600):
                    self.wfile.write(b"x" * 10)
                    self.wfile.flush()
                    time.sleep(0.1)
            except OSError:
                pass
            return True
        if not self.path.startswith("/moved/"):
            return False
        code, _, target = self.path[len("/moved/"):].partition("/")
        self.send_response(int(code))
        location = urllib.parse.quote(urllib.parse.unquote(target), safe=":/?#[]@!$&'()*+,;=%")
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()
        return True

    def do_GET(self):
        self.log_request_line(b"")
        if not self.redirected():
            super().do_GET()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        self.log_request_line(body)
        if self.redirected():
            return
        self.send_response(200)
        self.send_header("X-Method", "POST")
        self.send_header("Content-Type", self.headers.get("Content-Type", "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def add_serving_arguments(parser):
    """The options every test server takes: where to write its port, and HTTPS's PEM files."""
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")


def serve(server, args):
    """Speaks HTTPS when a certificate is given, writes the port once the server listens (a
    complete file: the tests read it as soon as it is there), and serves until killed."""
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    temp = args.port_file + ".tmp"
    with open(temp, "w") as out:
        out.write(str(server.server_address[1]))
    os.replace(temp, args.port_file)
    server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    add_serving_arguments(parser)
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=args.root))
    server.request_log = args.root.rstrip("/") + ".requests"
    serve(server, args)


if __name__ == "__main__":
    main()
