# Reads a series data export back with Python's own readers and writes what it found, one row
# per record (0x1E after each), cells separated by 0x1F, as UTF-8 (text: the bytes read):
#   seriesdata_peer.py text|xml|html|xls <export> <out> [delimiter]
# Numbers of the spreadsheet as "%.15g"; XML rows are "series title", "type", "count", then
# one row per point with its attribute names and values.
import csv
import io
import sys
import xml.etree.ElementTree as ET
from html.parser import HTMLParser

kind, path, out = sys.argv[1], sys.argv[2], sys.argv[3]
rows = []

if kind == "text":
    delim = sys.argv[4]
    # Texts are written byte for byte: read and give them back the same way.
    with open(path, newline="", encoding="latin-1") as f:
        data = f.read()
    for r in csv.reader(io.StringIO(data, newline=""), delimiter=delim):
        rows.append(r)
elif kind == "xml":
    root = ET.parse(path).getroot()
    series = [root] if root.tag == "series" else list(root)
    for s in series:
        rows.append(["series", s.get("title"), s.get("type")])
        points = s.find("points")
        rows.append(["count", points.get("count")])
        for p in points:
            cells = []
            for name, value in p.attrib.items():
                cells += [name, value]
            rows.append(cells)
elif kind == "html":
    class Table(HTMLParser):
        def __init__(self):
            super().__init__(convert_charrefs=True)
            self.cell = None
        def handle_starttag(self, tag, attrs):
            if tag == "tr":
                rows.append([])
            elif tag == "td":
                self.cell = ""
        def handle_endtag(self, tag):
            if tag == "td":
                rows[-1].append(self.cell)
                self.cell = None
        def handle_data(self, data):
            if self.cell is not None:
                self.cell += data
    with open(path, encoding="utf-8", newline="") as f:
        Table().feed(f.read())
elif kind == "xls":
    import xlrd
    book = xlrd.open_workbook(path, encoding_override="cp1252")
    sheet = book.sheet_by_index(0)
    for r in range(sheet.nrows):
        cells = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_NUMBER:
                cells.append("%.15g" % cell.value)
            else:
                cells.append(str(cell.value))
        rows.append(cells)

with open(out, "w", encoding="latin-1" if kind == "text" else "utf-8", newline="") as f:
    for r in rows:
        f.write("\x1f".join(r) + "\x1e")
