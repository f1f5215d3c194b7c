#!/usr/bin/env python3
"""A loopback configuration server for the tests: a good record (late, or never) and every way a
server can go wrong, each under a path of its own. It prints its port (and, with --tls, the TLS
port) on the first line of standard output once it listens, then serves until killed.

  /after/SECONDS, /after/never   the record, held back SECONDS seconds (or for ever)
  /fault/NAME                    one fault of FAULTS below
  anything else                  the record at once

usage: config_server.py [--body FILE] [--tls]
  --body FILE  the record to serve (default: {"version": 1})
  --tls        also serve the record over TLS with a self-signed certificate made now (openssl);
               the first line is then "PORT TLS_PORT" (TLS_PORT 0 when openssl is missing)
"""
import gzip
import os
import socket
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time

# The faults' records are one version above anything the tests keep locally.
NEWER = b'{"version":50,"defaultCoins":777,"retryPrice":70}'
MiB = 1024 * 1024


def answer(status, body, headers=(), reason="Whatever"):
    head = "HTTP/1.1 %d %s\r\nContent-Length: %d\r\nConnection: close\r\n" % (status, reason, len(body))
    head += "".join("%s: %s\r\n" % h for h in headers)
    return head.encode() + b"\r\n" + body


def record(text):
    return answer(200, text.encode() if isinstance(text, str) else text, [("Content-Type", "application/json")])


def redirect(location):
    return answer(302, b"", [("Location", location)])


def hold(conn, seconds=3600):
    """Keeps the connection open and silent (until the client leaves or the server stops)."""
    conn.settimeout(0.2)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            if conn.recv(4096) == b"":
                return
        except socket.timeout:
            continue
        except OSError:
            return


def stream(conn, head, chunk, total=None, chunked=False):
    """Sends head, then `chunk` again and again (up to `total` bytes) until the client leaves."""
    try:
        conn.sendall(head)
        sent = 0
        while total is None or sent < total:
            piece = chunk if total is None else chunk[: total - sent]
            conn.sendall(b"%x\r\n%s\r\n" % (len(piece), piece) if chunked else piece)
            sent += len(piece)
    except OSError:
        pass


def drip(conn, data, seconds_per_byte=1.0):
    try:
        for i in range(len(data)):
            conn.sendall(data[i:i + 1])
            time.sleep(seconds_per_byte)
    except OSError:
        pass


# 100 MB of spaces is valid JSON padding; gzip makes it about 100 kB on the wire.
_bomb = None


def gzip_bomb():
    global _bomb
    if _bomb is None:
        _bomb = gzip.compress(b"{" + b" " * (100 * MiB) + b'"version":60}', compresslevel=9)
    return _bomb


def faults(server):
    """NAME -> what the server does with the connection (a function) or sends (bytes)."""
    return {
        # Connection-level faults.
        "stall_after_accept": lambda c: hold(c),
        "stall_after_headers": lambda c: (c.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"), hold(c)),
        "byte_a_second": lambda c: drip(c, record(NEWER)),
        "cut_off_body": lambda c: c.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + NEWER[:20]),
        "bad_status_line": b"HTTP/1.1 two hundred OK\r\nContent-Length: %d\r\n\r\n%s" % (len(NEWER), NEWER),
        "not_http": b"SSH-2.0-OpenSSH_9.2\r\n" + NEWER,
        # Status codes around a good record.
        "status_500": answer(500, NEWER),
        "status_404": answer(404, NEWER),
        "status_204": answer(204, b""),
        # Bodies that are not a record.
        "empty": record(b""),
        "html": answer(200, b"<!doctype html><html><body><h1>Welcome</h1></body></html>",
                       [("Content-Type", "text/html")]),
        "invalid_utf8": record(b'{"version":50,"latestAppVersion":"1.\xff\xfe","defaultCoins":777}'),
        "deep_nesting": record(b'{"version":50,"defaultCoins":777,"x":' + b"[" * 300000 + b"]" * 300000 + b"}"),
        "deep_nesting_open": record(b"[" * 300000),
        "nul_then_garbage": record(NEWER + b"\0\x01\x02garbage\xff"),
        "json_array": record("[50]"),
        # Versions.
        "version_older": record('{"version":3,"defaultCoins":777}'),
        "version_equal": record('{"version":5,"defaultCoins":777}'),
        "version_absent": record('{"defaultCoins":777}'),
        "version_past_int": record('{"version":2147483648,"defaultCoins":777}'),
        "version_huge_float": record('{"version":1e300,"defaultCoins":777}'),
        "version_int_max": record('{"version":2147483647,"defaultCoins":777}'),
        "version_newer": record(NEWER),
        # Types and prices.
        "version_as_text": record('{"version":"50","defaultCoins":777}'),
        "price_as_text": record('{"version":50,"defaultCoins":777,"retryPrice":"free"}'),
        "price_fraction": record('{"version":50,"defaultCoins":777,"retryPrice":0.5}'),
        "price_as_list": record('{"version":50,"defaultCoins":777,"retryPrice":[70]}'),
        "app_version_as_number": record('{"version":50,"defaultCoins":777,"latestAppVersion":2}'),
        "price_negative": record('{"version":50,"defaultCoins":777,"retryPrice":-70}'),
        "coins_negative": record('{"version":50,"defaultCoins":-1}'),
        "price_past_int": record('{"version":50,"defaultCoins":777,"retryPrice":2147483648}'),
        "price_past_int64": record('{"version":50,"defaultCoins":777,"retryPrice":18446744073709551616}'),
        # Redirects.
        "redirect_once": redirect("/fault/version_newer"),
        "redirect_to_file": redirect("file:///etc/passwd"),
        "redirect_loop": redirect("/fault/redirect_loop"),
        "redirect_5": redirect("/fault/redirect_4"),
        "redirect_4": redirect("/fault/redirect_3"),
        "redirect_3": redirect("/fault/redirect_2"),
        "redirect_2": redirect("/fault/redirect_1"),
        "redirect_1": redirect("/fault/version_newer"),
        "redirect_other_port": lambda c: c.sendall(redirect(server.other_url + "/fault/version_newer")),
        # Sizes.
        "sized_100mb": lambda c: stream(c, b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % (100 * MiB),
                                        b" " * 65536, total=100 * MiB),
        "chunked_100mb": lambda c: stream(c, b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                                          b" " * 65536, total=100 * MiB, chunked=True),
        "gzip_bomb": lambda c: c.sendall(answer(200, gzip_bomb(), [("Content-Encoding", "gzip"),
                                                                 ("Content-Type", "application/json")])),
    }


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        conn = self.request
        path = self.read_path(conn)
        if path is None:
            return
        if path.startswith("/fault/"):
            what = self.server.faults.get(path[len("/fault/"):])
            if what is None:
                conn.sendall(answer(404, b"no such fault"))
            elif callable(what):
                what(conn)
            else:
                conn.sendall(what)
            return
        if path.startswith("/after/"):
            delay = path[len("/after/"):].strip("/")
            if delay == "never":
                hold(conn)
                return
            time.sleep(float(delay))
        conn.sendall(record(self.server.body))

    @staticmethod
    def read_path(conn):
        conn.settimeout(5)
        data = b""
        try:
            while b"\r\n\r\n" not in data:
                got = conn.recv(4096)
                if not got:
                    return None
                data += got
        except OSError:
            return None
        parts = data.split(b"\r\n", 1)[0].split(b" ")
        return parts[1].decode("latin-1") if len(parts) > 1 else "/"


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # a client that left mid-answer is what several faults expect


class TlsServer(Server):
    def __init__(self, address, handler, context):
        super().__init__(address, handler)
        self.context = context

    def get_request(self):
        conn, address = self.socket.accept()
        return self.context.wrap_socket(conn, server_side=True, do_handshake_on_connect=False), address

    def finish_request(self, request, client_address):
        try:
            request.do_handshake()
        except (ssl.SSLError, OSError):
            return  # the client refused the certificate, as it should
        super().finish_request(request, client_address)


def self_signed_context():
    folder = tempfile.mkdtemp(prefix="wg-tls-")
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    try:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert],
                       check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        return None
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


def main(argv):
    body = b'{"version": 1}'
    tls = False
    i = 1
    while i < len(argv):
        if argv[i] == "--body":
            body = open(argv[i + 1], "rb").read()
            i += 2
        elif argv[i] == "--tls":
            tls = True
            i += 1
        else:
            sys.exit("config_server.py: unknown option " + argv[i])

    def start(server):
        server.body = body
        server.faults = faults(server)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        return server

    main_server = Server(("127.0.0.1", 0), Handler)
    # A second server on another port, for redirects that leave the first.
    other = start(Server(("127.0.0.1", 0), Handler))
    main_server.other_url = "http://127.0.0.1:%d" % other.server_address[1]
    other.other_url = main_server.other_url
    start(main_server)
    line = str(main_server.server_address[1])
    if tls:
        context = self_signed_context()
        tls_port = 0
        if context:
            tls_server = TlsServer(("127.0.0.1", 0), Handler, context)
            tls_server.other_url = main_server.other_url
            start(tls_server)
            tls_port = tls_server.server_address[1]
        line += " %d" % tls_port
    print(line, flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    try:
        main(sys.argv)
    except KeyboardInterrupt:
        pass
