"""Reads the file written by xlsx_sample with openpyxl and checks its layout and texts."""
import sys

import openpyxl

path = sys.argv[1]
book = openpyxl.load_workbook(path)
assert book.sheetnames == ["backup"], book.sheetnames
sheet = book["backup"]
expected = [
    ["Tempo (h)", "Log N", "Observação"],
    [0, 2.15, "ação; \"citação\" <b>&"],
    [1.5, "0001", "=1+1"],
]
rows = [[cell.value for cell in row] for row in sheet.iter_rows(min_row=1, max_row=sheet.max_row)]
assert rows == expected, rows
# Numbers are number cells; the header, "0001" (kept as typed) and "=1+1" (not a formula) are texts.
for row in sheet.iter_rows():
    for cell in row:
        expected_type = "n" if isinstance(cell.value, (int, float)) else "s"
        assert cell.data_type == expected_type, (cell.coordinate, cell.data_type)
assert sheet["A2"].data_type == "n" and sheet["B3"].data_type == "s", (sheet["A2"].data_type, sheet["B3"].data_type)
for cell in sheet[1]:
    assert cell.font.b, cell.coordinate
    assert cell.font.color is not None and cell.font.color.rgb.endswith("FF0000"), (cell.coordinate, cell.font.color)
for cell in sheet[2]:
    assert not cell.font.b, cell.coordinate
width = sheet.column_dimensions["C"].width
assert width >= len("ação; \"citação\" <b>&"), width
print("xlsx layout checked by openpyxl:", path)
