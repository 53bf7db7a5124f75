#!/usr/bin/env python3
"""HTTP(S) server for the tests: serves files under --root on 127.0.0.1 and a free port,
echoes POST bodies, and writes the port to --port-file once it listens."""
import argparse
import functools
import http.server
import os
import ssl


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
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
    serve(server, args)


if __name__ == "__main__":
    main()
