#!/usr/bin/env python3
# A small HTTPS server for the tests: serves the files of a folder on 127.0.0.1 on a
# free port, with a certificate made by the test set-up, and prints the port.
# Under /kort/ a file is announced at twice its length and the connection closed
# after half of it (a ".txt" file there comes whole, so a version file can point at a
# broken download); under /zonderlengte/ it is sent without a Content-Length;
# under /traag/ the answer waits two seconds.
import http.server, os, ssl, sys, time

root, cert, key = sys.argv[1], sys.argv[2], sys.argv[3]


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def __init__(self, *a, **kw):
        super().__init__(*a, directory=root, **kw)

    def log_message(self, *a):
        pass

    def do_GET(self):
        for prefix in ("/kort/", "/zonderlengte/", "/traag/"):
            if self.path.startswith(prefix) and not (prefix == "/kort/" and self.path.endswith(".txt")):
                name = os.path.join(root, self.path[len(prefix):])
                if not os.path.isfile(name):
                    self.send_error(404)
                    return
                data = open(name, "rb").read()
                if prefix == "/traag/":
                    time.sleep(2)
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                if prefix == "/kort/":
                    self.send_header("Content-Length", str(2 * len(data)))
                elif prefix == "/traag/":
                    self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[: len(data) // 2] if prefix == "/kort/" else data)
                self.wfile.flush()
                return
        if self.path.startswith("/kort/"):
            self.path = self.path[len("/kort"):]
        super().do_GET()


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
