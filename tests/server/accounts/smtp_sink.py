"""A local SMTP sink for the mailer tests: accepts every mail on loopback and
writes each one, envelope and content, to a file in a folder. With a
certificate it offers STARTTLS and refuses mail before it. Prints
"READY <port>" once listening; stops when its standard input closes."""
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller


class Keep:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        name = os.path.join(self.folder, "%06d.mail" % self.count)
        with open(name + ".tmp", "wb") as out:
            out.write(("MAIL FROM: %s\n" % envelope.mail_from).encode())
            for rcpt in envelope.rcpt_tos:
                out.write(("RCPT TO: %s\n" % rcpt).encode())
            out.write(("TLS: %s\n\n" % ("yes" if session.ssl else "no")).encode())
            out.write(envelope.original_content or envelope.content)
        os.rename(name + ".tmp", name)
        return "250 OK"


def main():
    folder = sys.argv[1]
    cert = sys.argv[2] if len(sys.argv) > 3 else None
    key = sys.argv[3] if len(sys.argv) > 3 else None
    context = None
    if cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = Controller(Keep(folder), hostname="127.0.0.1", port=port,
                            tls_context=context, require_starttls=context is not None)
    controller.start()
    print("READY %d" % port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
