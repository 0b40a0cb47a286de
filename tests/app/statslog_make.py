#!/usr/bin/python3
"""Writes an activity log as the program writes it, in the en-US locale, from a fixed seed.

Two mailboxes on two servers are checked every 15 minutes (0 to 40 messages found); about 20
deletion blocks a day come from 400 senders (display names with blanks, some without) in 60
domains; error and automatic-mode records and a few damaged lines are mixed in. Lines end with
CR LF.

    statslog_make.py OUT FIRST LAST [--seed N]     FIRST and LAST as YYYY-MM-DD, both included
"""

import argparse
import datetime
import random

MAILBOXES = [("alice.w", "pop.northmail.example"), ("bob.k", "pop.southnet.example")]
DAYS = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
SYLLABLES = ["ka", "lo", "mi", "ra", "tu", "ven", "dor", "pex", "zo", "qui", "bel", "nor",
             "sta", "fin", "gro", "wi", "lux", "mar", "ton", "sel"]
WORDS = ["Cheap", "Pills", "Offer", "Winner", "Claim", "Your", "Prize", "Free", "Loan", "Deal",
         "Best", "Price", "Watches", "Now", "Today", "Only", "Limited", "Credit", "Casino",
         "Bonus", "Urgent", "Account", "Update", "Meet", "Singles"]
ERRORS = ["Connection timed out", "Connection refused", "-ERR Authentication failed"]


def stamp(t):
    """FormatDateTime("ddd ddddd t") in en-US: "Mon 1/6/2025 9:15 AM"."""
    hour = t.hour % 12 or 12
    half = "AM" if t.hour < 12 else "PM"
    day = DAYS[(t.weekday() + 1) % 7]
    return f"{day} {t.month}/{t.day}/{t.year} {hour}:{t.minute:02d} {half}"


def word(rng, parts):
    return "".join(rng.choice(SYLLABLES) for _ in range(parts))


def make_senders(rng):
    domains = []
    while len(domains) < 60:
        d = word(rng, rng.randint(2, 3)) + rng.choice([".example", ".test", ".invalid"])
        if d not in domains:
            domains.append(d)
    senders = []
    seen = set()
    while len(senders) < 400:
        local = word(rng, rng.randint(1, 3)) + rng.choice(["", str(rng.randint(1, 99))])
        domain = rng.choice(domains)
        if rng.random() < 0.1:
            local = local.capitalize()
        address = local + "@" + domain
        if address.lower() in seen:
            continue
        seen.add(address.lower())
        if rng.random() < 0.3:
            name = ""
        else:
            name = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 3)))
        senders.append((address, name))
    # A few senders far more frequent than the rest, so that the top ten stand out.
    weights = [1.0 / (rank + 1) ** 0.8 for rank in range(len(senders))]
    return senders, weights


def deletion_block(rng, t, mailbox, server, sender):
    address, name = sender
    subject = " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 6)))
    size = str(rng.randint(900, 90000))
    sent = t - datetime.timedelta(minutes=rng.randint(1, 600))
    hour = sent.hour % 12 or 12
    date = (f"{sent.month}/{sent.day}/{sent.year} {hour}:{sent.minute:02d} "
            + ("AM" if sent.hour < 12 else "PM"))
    return ["DELETE SPAM on " + stamp(t),
            "   Server:  " + server + " Mailbox: " + mailbox,
            "   Subject: " + subject,
            "   Sender:  " + address + " " + name,
            "   Size:    " + size + "  Date: " + date]


DAMAGE_KINDS = 8


def damaged_lines(rng, t, senders, kind):
    if kind == 0:  # cut short: no server, no time stamp
        return ['MAIL CHECK 12 msg(s) for "alice.w" on ser']
    if kind == 1:  # a count that is no number
        return ['MAIL CHECK many msg(s) for "bob.k" on server pop.southnet.example at '
                + stamp(t)]
    if kind == 2:  # a date that cannot be read
        return ['MAIL CHECK 4 msg(s) for "alice.w" on server pop.northmail.example at '
                "Mon 1/32/2025 9:15 AM"]
    if kind == 3:  # NUL and other control bytes
        return ["\x00\x01garbage\x00 MAIL\x07"]
    if kind == 4:
        return [""]
    if kind == 5:  # a subject holding a lone carriage return
        block = deletion_block(rng, t, *MAILBOXES[0], rng.choice(senders))
        block[2] += "\rstill the subject"
        return block
    if kind == 6:  # a TAB inside the display name
        address, _ = rng.choice(senders)
        return deletion_block(rng, t, *MAILBOXES[1], (address, "Tabbed\tName"))
    return ["   Subject: a stray line\rwith a carriage return"]


def generate(first, last, seed):
    rng = random.Random(seed)
    senders, weights = make_senders(rng)
    lines = []
    t = datetime.datetime(first.year, first.month, first.day)
    end = datetime.datetime(last.year, last.month, last.day) + datetime.timedelta(days=1)
    while t < end:
        if rng.random() < 0.002:
            lines.append("Automatic mode " + rng.choice(["enabled", "disabled"]) + " at "
                         + stamp(t))
        # Every kind of damage once in the first weeks, then now and then.
        days = (t - datetime.datetime(first.year, first.month, first.day)).days
        if t.hour == 12 and t.minute == 0 and days % 3 == 1 and days // 3 < DAMAGE_KINDS:
            lines += damaged_lines(rng, t, senders, days // 3)
        elif rng.random() < 0.001:
            lines += damaged_lines(rng, t, senders, rng.randrange(DAMAGE_KINDS))
        for mailbox, server in MAILBOXES:
            if rng.random() < 0.01:
                lines.append(f"ERROR {rng.choice(ERRORS)} FOR {mailbox} ON {server} AT "
                             + stamp(t))
                continue
            found = rng.randint(0, 40)
            lines.append(f'MAIL CHECK {found} msg(s) for "{mailbox}" on server {server} at '
                         + stamp(t))
            if found and rng.random() < 0.06:
                for _ in range(min(found, rng.randint(1, 3))):
                    sender = rng.choices(senders, weights)[0]
                    lines += deletion_block(rng, t, mailbox, server, sender)
        t += datetime.timedelta(minutes=15)
    return "".join(line + "\r\n" for line in lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("first", type=datetime.date.fromisoformat)
    parser.add_argument("last", type=datetime.date.fromisoformat)
    parser.add_argument("--seed", type=int, default=20250101)
    args = parser.parse_args()
    with open(args.out, "wb") as out:
        out.write(generate(args.first, args.last, args.seed).encode("ascii"))


if __name__ == "__main__":
    main()
