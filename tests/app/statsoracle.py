#!/usr/bin/python3
"""Counts the statistics of an activity log on its own, as the chart window must show them.

The rules: check records ("MAIL CHECK ") and five-line deletion blocks ("DELETE SPAM") read at
the columns the writer puts them in; lines end at CR LF or LF (a lone CR is text); a TAB in a
field reads as a blank; a check whose count is no whole number (at most nine digits) is skipped;
the time is the text after the date token; the domain is the sender's text after its first "@"
up to the first blank. Dates and times are read the en-US way (M/d/yyyy, h:mm AM); one that
cannot be read stands for now, and the records of the chosen mailbox with such a date are
counted. A record passes when its mailbox matches (case ignored) and its
date lies in the range. The tables: per weekday (Sunday first), per half hour (48 slots), per day
(runs of equal date text in log order, a point when the value is above 0), the top ten senders
and domains (count, then text, both from the largest), the pie (over rows with a date) and the
grids' rows.

    statsoracle.py LOG OUT --now YYYY-MM-DDTHH:MM [--mailbox NAME]
                   [--between FIRST LAST | --months N | --days N] [--flat]
        writes the tables as JSON to OUT (or one "path=value" line per value with --flat)
    statsoracle.py LOG --bench --now ...
        for every line on stdin counts the tables again and prints "wall cpu" seconds
"""

import argparse
import datetime
import json
import math
import re
import sys
import time

EPOCH = datetime.date(1899, 12, 30)
BLANKS = bytes(range(33))
LONG_DAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"]
COLOURS = {"E-mail Check": 0xFF0000, "Number Found": 0x00FF00, "Number Deleted": 0x0000FF,
           "Normal E-mail": 65280, "Spam Deleted": 255}
DATE = re.compile(rb"^\s*(\d+)\s*/\s*(\d+)\s*(?:/\s*(\d+))?\s*$")
TIME = re.compile(rb"^\s*(\d+)\s*(?::\s*(\d+)\s*(?::\s*(\d+)(?:\.\d{1,3})?)?)?\s*(AM|PM)?\s*$",
                  re.IGNORECASE)


def serial(d):
    return float((d - EPOCH).days)


def serial_now(now):
    return serial(now.date()) + (now.hour * 60 + now.minute) / 1440.0


def short_date(x):
    d = EPOCH + datetime.timedelta(days=math.floor(x))
    return f"{d.month}/{d.day}/{d.year}"


def short_time(hour, minute):
    return f"{hour % 12 or 12}:{minute:02d} {'AM' if hour < 12 else 'PM'}"


def field(b):
    return b.replace(b"\t", b" ").strip(BLANKS)


def token_at(line, start, stop):
    """From 1-based Start up to Stop, never the line's last byte."""
    if start < 1 or start >= len(line):
        return b""
    end = line.find(stop, start - 1, len(line) - 1)
    return line[start - 1:end if end >= 0 else len(line) - 1]


def rest_at(line, start):
    return line[start - 1:] if 1 <= start <= len(line) else b""


def date_and_time(line, start):
    token = token_at(line, start, b" ")
    if not token:
        return field(token), b""
    return field(token), field(rest_at(line, start + len(token)))


def lines_of(data):
    pieces = data.split(b"\n")
    last = pieces.pop()
    for piece in pieces:
        yield piece[:-1] if piece.endswith(b"\r") else piece
    if last:
        yield last


def read_log(data):
    checks, deletions, mailboxes, seen = [], [], [], set()
    lines = lines_of(data)
    for line in lines:
        if b"MAIL CHECK " in line:
            count = field(token_at(line, 12, b" "))
            if not (count.isdigit() and len(count) <= 9):
                continue
            at = line.find(b'for "')
            mailbox = field(token_at(line, at + 6, b'"')) if at >= 0 else b""
            at = line.find(b"on server ")
            server = field(token_at(line, at + 11, b" ")) if at >= 0 else b""
            at = line.find(b" at ")
            date, tm = date_and_time(line, at + 9) if at >= 0 else (b"", b"")
            if mailbox.lower() not in seen:
                seen.add(mailbox.lower())
                mailboxes.append(mailbox)
            checks.append((int(count), count, mailbox, server, date, tm))
        elif b"DELETE SPAM" in line:
            date, tm = date_and_time(line, 20)
            block = [next(lines, b"") for _ in range(4)]
            server_line, _, sender_line, size_line = block
            server = field(token_at(server_line, 13, b" ")) if b"Server:" in server_line else b""
            at = server_line.find(b"Mailbox:")
            mailbox = field(rest_at(server_line, at + 10)) if at >= 0 else b""
            at = size_line.find(b"Size:")
            size = field(token_at(size_line, at + 10, b" ")) if at >= 0 else b""
            at = sender_line.find(b"Sender:")
            sender = field(rest_at(sender_line, at + 10)).lower() if at >= 0 else b""
            at = sender.find(b"@")
            domain = sender[at + 1:].split(b" ", 1)[0] if at >= 0 else b""
            deletions.append((mailbox, server, date, tm, size, sender, domain))
    return checks, deletions, mailboxes


class Clock:
    def __init__(self, now):
        self.now = now
        self.now_serial = serial_now(now)
        self.dates = {}
        self.unread = set()
        self.slots = {}

    def day(self, text):
        value = self.dates.get(text)
        if value is None:
            value = self.now_serial
            m = DATE.match(text)
            if m:
                year = int(m.group(3)) if m.group(3) else self.now.year
                if m.group(3) and len(m.group(3)) <= 2:
                    year += (self.now.year - 50) // 100 * 100
                    if year < self.now.year - 50:
                        year += 100
                try:
                    value = serial(datetime.date(year, int(m.group(1)), int(m.group(2))))
                except ValueError:
                    pass
            if value is self.now_serial:
                self.unread.add(text)
            self.dates[text] = value
        return value

    def slot(self, text):
        value = self.slots.get(text)
        if value is None:
            hour, minute = self.now.hour, self.now.minute
            m = TIME.match(text)
            if m:
                h, mi = int(m.group(1)), int(m.group(2) or 0)
                half = (m.group(4) or b"").upper()
                if half == b"AM" and h == 12:
                    h = 0
                elif half == b"PM" and h < 12:
                    h += 12
                if h < 24 and mi < 60 and int(m.group(3) or 0) < 60:
                    hour, minute = h, mi
            value = hour * 2 + (1 if minute > 29 else 0)
            self.slots[text] = value
        return value


def weekday(x):
    return (math.floor(x) + 693594) % 7


def days_of(records, date_of, value_of):
    """Runs of equal date text: (first date text, count, sum) per run."""
    runs = []
    for record in records:
        if runs and runs[-1][0] == date_of(record):
            runs[-1][1] += 1
            runs[-1][2] += value_of(record)
        else:
            runs.append([date_of(record), 1, value_of(record)])
    return runs


def top_ten(texts):
    counts = {}
    for text in texts:
        counts[text] = counts.get(text, 0) + 1
    ranked = sorted(((c, t) for t, c in counts.items() if t), reverse=True)[:10]
    return [[t.decode("latin-1"), c] for c, t in ranked]


def text(b):
    return b.decode("latin-1")


def count_tables(data, now, mailbox, start, end):
    checks, deletions, mailboxes = read_log(data)
    clock = Clock(now)
    want = mailbox.lower() if mailbox is not None else None

    def chosen(box):
        return want is None or box.lower() == want

    mine = [c[4] for c in checks if chosen(c[2])] + [d[2] for d in deletions if chosen(d[0])]
    for date in mine:
        clock.day(date)
    unread = sum(1 for date in mine if date in clock.unread)
    hits = [c for c in checks if chosen(c[2]) and start <= clock.day(c[4]) <= end]
    dels = [d for d in deletions if chosen(d[0]) and start <= clock.day(d[2]) <= end]
    week = {k: [0] * 7 for k in ("checks", "found", "deleted")}
    slots = {k: [0] * 48 for k in ("checks", "found", "deleted")}
    for count, _, _, _, date, tm in hits:
        w, s = weekday(clock.day(date)), clock.slot(tm)
        week["checks"][w] += 1
        week["found"][w] += count
        slots["checks"][s] += 1
        slots["found"][s] += count
    for d in dels:
        week["deleted"][weekday(clock.day(d[2]))] += 1
        slots["deleted"][clock.slot(d[3])] += 1
    check_runs = days_of(hits, lambda c: c[4], lambda c: c[0])
    delete_runs = days_of(dels, lambda d: d[2], lambda d: 0)
    found = sum(c[0] for c in hits if c[4])
    deleted = sum(1 for d in dels if d[2])
    return {
        "mailboxes": [text(m) for m in mailboxes],
        "weekday": dict(week, labels=LONG_DAYS),
        "slots": dict(slots, labels=[short_time(j // 2, j % 2 * 30) for j in range(48)]),
        "days": {
            "checks": [[clock.day(d), n] for d, n, _ in check_runs if n > 0],
            "found": [[clock.day(d), s] for d, _, s in check_runs if s > 0],
            "deleted": [[clock.day(d), n] for d, n, _ in delete_runs if n > 0],
        },
        "top_senders": top_ten(d[5] for d in dels),
        "top_domains": top_ten(d[6] for d in dels),
        "pie": {"normal": max(0, found - deleted), "deleted": deleted},
        "hits_rows": [[text(v) for v in (c[4], c[5], c[3], c[2], c[1])] for c in hits],
        "deleted_rows": [[text(v) for v in (d[2], d[3], d[1], d[0], d[4], d[5], d[6])]
                         for d in dels],
        "title": (text(mailbox) if mailbox is not None else "All mailboxes") + " from "
                 + short_date(start) + " thru " + short_date(end),
        "colours": COLOURS,
        "unread_dates": unread,
    }


def flat(value, path, out):
    if isinstance(value, dict):
        for key in sorted(value):
            flat(value[key], f"{path}.{key}" if path else key, out)
    elif isinstance(value, list) and value and isinstance(value[0], (list, dict)):
        for i, item in enumerate(value):
            out.append(f"{path}.{i}=" + json.dumps(item, separators=(",", ":")))
    else:
        out.append(f"{path}=" + json.dumps(value, separators=(",", ":")))


def the_range(args, now):
    today = serial(now.date())
    if args.between:
        return (serial(datetime.date.fromisoformat(args.between[0])),
                serial(datetime.date.fromisoformat(args.between[1])))
    if args.months is not None:
        y, m, d = now.year, now.month - args.months, now.day
        while m < 1:
            m += 12
            y -= 1
        while True:
            try:
                return serial(datetime.date(y, m, d)), today
            except ValueError:
                d -= 1
    if args.days is not None:
        return today - args.days, today
    return serial(datetime.date(1998, 1, 1)), serial_now(now)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("out", nargs="?")
    parser.add_argument("--now", required=True, type=datetime.datetime.fromisoformat)
    parser.add_argument("--mailbox")
    parser.add_argument("--between", nargs=2)
    parser.add_argument("--months", type=int)
    parser.add_argument("--days", type=int)
    parser.add_argument("--flat", action="store_true")
    parser.add_argument("--bench", action="store_true")
    args = parser.parse_args()
    start, end = the_range(args, args.now)
    mailbox = args.mailbox.encode("latin-1") if args.mailbox is not None else None

    def tables():
        with open(args.log, "rb") as f:
            return count_tables(f.read(), args.now, mailbox, start, end)

    if args.bench:
        for _ in sys.stdin:
            c, t = time.process_time(), time.perf_counter()
            tables()
            t, c = time.perf_counter() - t, time.process_time() - c
            sys.stdout.write(f"{t!r} {c!r}\n")
            sys.stdout.flush()
        return
    result = tables()
    with open(args.out, "w") as out:
        if args.flat:
            lines = []
            flat(result, "", lines)
            out.write("".join(line + "\n" for line in lines))
        else:
            json.dump(result, out, indent=1)


if __name__ == "__main__":
    main()
