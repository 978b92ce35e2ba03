#!/usr/bin/env python3
"""A modem on a serial line, for the tests.

Usage: modem.py DEVICE LOG MODE-FILE READY-FILE

Logs every byte it receives to LOG (raw, appended at once) and answers as a GSM modem
does: "OK" to a command line that starts with AT, "ERROR" to any other line and to a
line holding ";", the prompt "> " to AT+CMGS=..., and after the message text ended by
Ctrl-Z "+CMGS: 1" and "OK". MODE-FILE holds how it answers: "ok" (or no file), "stil"
(it answers nothing) or "fout" (the message text is answered with ERROR). READY-FILE is
made once the device is open.
"""
import os
import sys


def main():
    device, log_path, mode_path, ready_path = sys.argv[1:5]
    fd = os.open(device, os.O_RDWR | os.O_NOCTTY)
    log = open(log_path, "ab", buffering=0)
    open(ready_path, "w").close()

    def mode():
        try:
            with open(mode_path) as f:
                return f.read().strip() or "ok"
        except OSError:
            return "ok"

    def answer(data):
        if mode() != "stil":
            os.write(fd, data)

    line = b""
    in_message = False
    while True:
        try:
            data = os.read(fd, 256)
        except OSError:
            return
        if not data:
            return
        log.write(data)
        for value in data:
            c = bytes([value])
            if in_message:
                if c == b"\x1a":
                    in_message = False
                    answer(b"\r\nERROR\r\n" if mode() == "fout" else b"\r\n+CMGS: 1\r\n\r\nOK\r\n")
                elif c == b"\x1b":
                    in_message = False
                    answer(b"\r\nOK\r\n")
                continue
            if c == b"\r":
                command = line.strip().upper()
                line = b""
                if command.replace(b" ", b"").startswith(b"AT+CMGS="):
                    in_message = True
                    answer(b"\r\n> ")
                elif command.startswith(b"AT") and b";" not in command:
                    answer(b"\r\nOK\r\n")
                elif command:
                    answer(b"\r\nERROR\r\n")
            elif c != b"\n":
                line += c


if __name__ == "__main__":
    main()
