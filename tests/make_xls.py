#!/usr/bin/python3
# Writes an Excel 97-2003 workbook for the import tests: the cells come as
# JSON on the standard input, a list of rows, each a list of cells; a cell is
# null, a number, a text, or {"date": "yyyy-mm-dd"}.
import datetime
import json
import sys

import xlwt

rows = json.load(sys.stdin)
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Аркуш1")
date_style = xlwt.easyxf(num_format_str="DD.MM.YYYY")
for r, row in enumerate(rows):
    for c, cell in enumerate(row):
        if cell is None:
            continue
        if isinstance(cell, dict):
            sheet.write(r, c, datetime.datetime.strptime(cell["date"], "%Y-%m-%d"), date_style)
        else:
            sheet.write(r, c, cell)
book.save(sys.argv[1])
