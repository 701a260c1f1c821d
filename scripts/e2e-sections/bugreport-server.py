#!/usr/bin/env python3
"""A small HTTPS server for the report form's end-to-end run.

Listens on 127.0.0.1 with the test certificate, takes POSTs to
/postback/bugreporter.php, checks the fields against the expectation the run
wrote into <work>/expect ("with-profile" or "without-profile"), appends what it
found to <work>/received.log and answers with the text in <work>/reply.
Prints its port on the first line of standard output.
"""
import getpass
import http.server
import os
import ssl
import sys
import urllib.parse

work, cert, key = sys.argv[1], sys.argv[2], sys.argv[3]


def read(name, default=""):
    try:
        with open(os.path.join(work, name), encoding="utf-8") as f:
            return f.read().strip()
    except OSError:
        return default


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        fields = urllib.parse.parse_qs(self.rfile.read(length).decode("utf-8"), keep_blank_values=True)
        fields = {k: v[0] for k, v in fields.items()}
        problems = []
        if self.path != "/postback/bugreporter.php":
            problems.append("path " + self.path)
        for name in ("reporttype", "appname", "appversion", "sysversion", "systemprofile", "name", "email",
                     "subject", "message", "crashlog", "contact_us_style"):
            if name not in fields:
                problems.append("no field " + name)
        expect = read("expect")
        profile = fields.get("systemprofile", "")
        if expect == "with-profile":
            if "==> Basic Information <==" not in profile:
                problems.append("no system report")
            if "filedata" not in fields or "filename" not in fields:
                problems.append("no preferences file")
            login = getpass.getuser()
            if "Short Username: " + login in profile:
                problems.append("login name sent")
            try:
                with open("/etc/machine-id", encoding="ascii") as f:
                    machine = f.read().strip()
            except OSError:
                machine = ""
            if machine and machine in profile:
                problems.append("machine id sent")
        elif expect == "without-profile":
            if profile:
                problems.append("system report sent without the box")
            if "filedata" in fields or "filename" in fields:
                problems.append("preferences file sent without the box")
        with open(os.path.join(work, "received.log"), "a", encoding="utf-8") as log:
            log.write("%s %s style=%s email=%s crashlog=%d %s\n" % (
                expect, "ok" if not problems else "FAIL", fields.get("contact_us_style"), fields.get("email"),
                len(fields.get("crashlog", "")), "; ".join(problems)))
        body = read("reply", "success").encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
