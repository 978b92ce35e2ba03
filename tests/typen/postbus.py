"""An SMTP server of the flow's own on 127.0.0.1 keeps what it accepted."""

import socket
import threading


class Postbus:
    """Keeps what the SMTP server accepted: envelope and message."""

    def __init__(self):
        self.berichten = []
        self.slot = threading.Lock()

    async def handle_DATA(self, server, session, envelope):
        with self.slot:
            self.berichten.append((envelope.mail_from, list(envelope.rcpt_tos),
                                   envelope.original_content.decode("latin-1")))
        return "250 2.0.0 Message accepted"

    def ontvangen(self):
        with self.slot:
            return list(self.berichten)


def vrije_poort():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
