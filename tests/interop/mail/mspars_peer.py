#!/usr/bin/python3
"""The independent reader of the header decoder's interop test.

  mspars_peer.py VALUE...   prints, a line for each header value, the hex of the UTF-8 text
                            that Python's email package reads in it:
                            str(make_header(decode_header(VALUE)))
"""
import sys
from email.header import decode_header, make_header

for value in sys.argv[1:]:
    print(str(make_header(decode_header(value))).encode('utf-8').hex())
