#!/usr/bin/python3
"""The independent reader of the header decoder's interop test.

  mspars_peer.py VALUE...           prints, a line for each header value, the hex of the UTF-8
                                    text that Python's email package reads in it:
                                    str(make_header(decode_header(VALUE)))
  mspars_peer.py --blocks HEX...    reads each HEX as the bytes of a header block with Subject
                                    and From fields, as Python's email package parses a message
                                    (policy.default), and prints a line for each: the hex of the
                                    UTF-8 subject, sender's display name and address, "-" for
                                    an empty one. Raw bytes that are not UTF-8 are read as
                                    Windows-1252 (the package would put U+FFFD in their place).
"""
import codecs
import email
import email.policy
import email.utils
import sys
from email.header import decode_header, make_header


def windows_1252_fallback(error):
    byte = error.object[error.start]
    try:
        text = bytes([byte]).decode('cp1252')
    except UnicodeDecodeError:
        text = chr(byte)  # 0x81, 0x8D, 0x8F, 0x90, 0x9D: the C1 control of that number
    return text, error.start + 1


codecs.register_error('windows1252fallback', windows_1252_fallback)


def sanitize(text):
    return text.encode('utf-8', 'surrogateescape').decode('utf-8', 'windows1252fallback')


def hexed(text):
    return text.encode('utf-8').hex() or '-'


if sys.argv[1:2] == ['--blocks']:
    # The package's own reading of escaped bytes, with the fallback in place of U+FFFD.
    email.utils._sanitize = sanitize
    for block in sys.argv[2:]:
        message = email.message_from_bytes(bytes.fromhex(block) + b'\r\n',
                                           policy=email.policy.default)
        sender = message['From'].addresses[0]
        print(hexed(str(message['Subject'])), hexed(sanitize(sender.display_name)),
              hexed(sender.addr_spec))
else:
    for value in sys.argv[1:]:
        print(str(make_header(decode_header(value))).encode('utf-8').hex())
