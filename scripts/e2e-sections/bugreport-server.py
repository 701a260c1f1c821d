#!/usr/bin/env python3
"""A small HTTPS server for the report form's end-to-end run.

Listens on 127.0.0.1 with the test certificate, takes POSTs to
/postback/bugreporter.php, checks the fields against the expectation the run
wrote into <work>/expect ("with-profile", "without-profile" or
"with-crashlog"), appends what it found to <work>/received.log and answers
with the text in <work>/reply. Prints its port on the first line of standard
output.

Every request is also searched, every field decoded ("filedata" from Base64),
for what names the user or the machine, as this machine gives it to the
server's own process: the login name, the full name, the home folder, the
hardware addresses of the network interfaces (and any text shaped like one),
the IPv6 addresses made from them, every IPv4 and IPv6 address of the
interfaces as `ip -o addr` lists them at start (the loopback's too), the
machine id and the hardware UUID. One found anywhere fails the request.
"""
import base64
import getpass
import glob
import http.server
import os
import pwd
import re
import shutil
import ssl
import subprocess
import sys
import urllib.parse

work, cert, key = sys.argv[1], sys.argv[2], sys.argv[3]


def read(name, default=""):
    try:
        with open(os.path.join(work, name), encoding="utf-8") as f:
            return f.read().strip()
    except OSError:
        return default


def read_system(path):
    try:
        with open(path, encoding="ascii") as f:
            return f.read().strip()
    except (OSError, UnicodeDecodeError):
        return ""


def standing_alone(text):
    """A pattern for the text with no letter, digit or underscore beside it."""
    return re.compile(r"(?<![\w])" + r"\s+".join(map(re.escape, text.split())) + r"(?![\w])", re.IGNORECASE)


def hex_forms(value):
    """The value's hex digits, also grouped as a UUID: any case, dashes or not."""
    digits = re.sub(r"[^0-9a-fA-F]", "", value).lower()
    if len(digits) != 32:
        return None
    groups = [digits[:8], digits[8:12], digits[12:16], digits[16:20], digits[20:]]
    return re.compile("(?<![0-9a-f])" + "-?".join(groups) + "(?![0-9a-f])", re.IGNORECASE)


def eui64(mac):
    """The interface identifier an IPv6 address makes from the hardware address."""
    parts = [int(p, 16) for p in mac.split(":")]
    parts[0] ^= 0x02
    b = parts[:3] + [0xFF, 0xFE] + parts[3:]
    return "%x:%x:%x:%x" % (b[0] << 8 | b[1], b[2] << 8 | b[3], b[4] << 8 | b[5], b[6] << 8 | b[7])


def interface_addresses():
    """Every address of the machine's interfaces, as `ip -o addr` prints them."""
    tool = shutil.which("ip") or next((p for p in ("/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip") if os.path.exists(p)),
                                      "ip")
    listed = subprocess.run([tool, "-o", "addr", "show"], capture_output=True, text=True, check=True).stdout
    addresses = []
    for line in listed.splitlines():
        fields = line.split()
        if len(fields) >= 4 and fields[2] in ("inet", "inet6"):
            address = fields[3].split("/")[0]
            if address not in addresses:
                addresses.append(address)
    if not addresses:
        sys.exit("bugreport-server: `ip -o addr` listed no address, not even the loopback's")
    return addresses


def identity():
    """(what, pattern) pairs for everything that must not be sent."""
    found = []
    account = pwd.getpwuid(os.getuid())
    for login in {getpass.getuser(), account.pw_name}:
        if len(login) >= 2:
            found.append(("login name " + login, standing_alone(login)))
    full = account.pw_gecos.split(",")[0].strip()
    if len(full) >= 2:
        found.append(("full name " + full, standing_alone(full)))
    for home in {os.path.expanduser("~"), account.pw_dir, os.path.realpath(os.path.expanduser("~"))}:
        if len(home) > 1:
            found.append(("home folder " + home, re.compile(re.escape(home) + r"(?![\w.-])")))
    for path in glob.glob("/sys/class/net/*/address"):
        mac = read_system(path).lower()
        if not re.fullmatch(r"[0-9a-f]{2}(:[0-9a-f]{2}){5}", mac) or mac == "00:00:00:00:00:00":
            continue
        digits = mac.replace(":", "")
        found.append(("hardware address " + mac,
                      re.compile("(?<![0-9a-f])" + "[:.-]?".join(re.findall("..", digits)) + "(?![0-9a-f])",
                                 re.IGNORECASE)))
        found.append(("IPv6 address made from " + mac, re.compile(re.escape(eui64(mac)) + "(?![0-9a-f])",
                                                                   re.IGNORECASE)))
    for address in interface_addresses():
        # As text, not inside a longer number, dotted run or IPv6 address.
        if ":" in address:
            pattern = r"(?<![\w:.])" + re.escape(address) + r"(?![\w:])"
        else:
            pattern = r"(?<![\w.])" + re.escape(address) + r"(?!\w|\.\d)"
        found.append(("IP address " + address, re.compile(pattern, re.IGNORECASE)))
    found.append(("a hardware address", re.compile(r"(?<![0-9A-Fa-f:])[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}(?![0-9A-Fa-f:])")))
    for what, path in (("machine id", "/etc/machine-id"), ("hardware UUID", "/sys/class/dmi/id/product_uuid")):
        pattern = hex_forms(read_system(path))
        if pattern:
            found.append((what, pattern))
    return found


IDENTITY = identity()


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
        decoded = dict(fields)
        if "filedata" in fields:
            try:
                decoded["filedata"] = base64.b64decode("".join(fields["filedata"].split()), validate=True).decode(
                    "utf-8")
            except ValueError as error:
                problems.append("filedata is not Base64 of UTF-8 text: %s" % error)
        expect = read("expect")
        profile = fields.get("systemprofile", "")
        if expect in ("with-profile", "with-crashlog"):
            if "==> Basic Information <==" not in profile:
                problems.append("no system report")
            if "filedata" not in fields or "filename" not in fields:
                problems.append("no preferences")
            elif "<key>ShowWelcomeAtLaunch</key>" not in decoded["filedata"]:
                problems.append("the preferences lack their settings")
        elif expect == "without-profile":
            if profile:
                problems.append("system report sent without the box")
            if "filedata" in fields or "filename" in fields:
                problems.append("preferences sent without the box")
        if expect == "with-crashlog" and "Exception Type: " not in fields.get("crashlog", ""):
            problems.append("no crash log")
        if expect == "with-crashlog":
            # The crash log names the build it came from, as the native logs do.
            for label in ("Version", "Build ID"):
                if not re.search(r"(?m)^%s: \S" % label, fields.get("crashlog", "")):
                    problems.append("the crash log has no %s line" % label)
        for field, value in sorted(decoded.items()):
            for what, pattern in IDENTITY:
                match = pattern.search(field) or pattern.search(value)
                if match:
                    problems.append("%s sent in %s: ...%s..." % (what, field, value[max(0, match.start() - 30):
                                                                                  match.end() + 30]))
        with open(os.path.join(work, "received.log"), "a", encoding="utf-8") as log:
            log.write("%s %s style=%s email=%s crashlog=%d %s\n" % (
                expect, "ok" if not problems else "FAIL", fields.get("contact_us_style"), fields.get("email"),
                len(fields.get("crashlog", "")), "; ".join(problems).replace("\n", " ")))
        with open(os.path.join(work, "request-%d.txt" % len(open(os.path.join(work, "received.log")).readlines())),
                  "w", encoding="utf-8") as copy:
            for field, value in sorted(decoded.items()):
                copy.write("== %s ==\n%s\n" % (field, value))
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
print("checks: " + "; ".join(what for what, _ in IDENTITY), file=sys.stderr, flush=True)
server.serve_forever()
