#!/usr/bin/python3
# Writes the rich-text benchmark's input once: HTML notes of formatted paragraphs, lists and
# links, turned into RTF of about 6 MB by abiword. Usage: make_big_rtf.py <output.rtf>
import os
import subprocess
import sys
import tempfile

WORDS = ["spam", "filter", "mailbox", "sender", "message", "rule", "deleted", "server",
         "caf\u00e9", "\u20ac5", "list", "domain", "header", "subject", "checked", "\u0436\u0443\u043a"]
STYLES = ["<b>{}</b>", "<i>{}</i>", "<u>{}</u>", "<s>{}</s>", "<font color=\"#c00000\">{}</font>",
          "<span style=\"font-size:14pt\">{}</span>", "<font face=\"Liberation Mono\">{}</font>",
          "{}", "{}", "{}"]
ALIGNS = ["left", "center", "right", "justify"]


def main():
    out = sys.argv[1]
    seed = 2026
    def nxt(n):
        nonlocal seed
        seed = (seed * 1103515245 + 12345) % (1 << 32)
        return (seed >> 8) % n
    parts = ["<html><head><meta charset=\"utf-8\"></head><body>"]
    for p in range(4000):
        words = []
        for _ in range(12 + nxt(20)):
            words.append(STYLES[nxt(len(STYLES))].format(WORDS[nxt(len(WORDS))]))
        text = " ".join(words)
        kind = nxt(10)
        if kind == 0:
            parts.append("<ul><li>{}</li><li>{}</li></ul>".format(text, WORDS[nxt(16)]))
        elif kind == 1:
            parts.append("<p>See <a href=\"http://example.org/{}\">page {}</a>. {}</p>".format(p, p, text))
        else:
            parts.append("<p style=\"text-align:{}\">{}</p>".format(ALIGNS[nxt(4)], text))
    parts.append("</body></html>")
    with tempfile.TemporaryDirectory() as folder:
        html = os.path.join(folder, "notes.html")
        with open(html, "w", encoding="utf-8") as f:
            f.write("\n".join(parts))
        rtf = os.path.join(folder, "notes.rtf")
        subprocess.run(["abiword", "--to=rtf", html, "-o", rtf], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.replace(rtf, out)


main()
