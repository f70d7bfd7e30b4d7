// Writes a small table with ExportExcel, for a check of the file by an independent reader.
#include <cstdio>
#include <exception>

#include "spreadsheet.h"
#include "texttable.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xlsx_sample FILE\n");
    return 2;
  }
  // Column 0 holds the row numbers, which are not exported.
  const char* cells[3][4] = {
      {"", "Tempo (h)", "Log N", "Observação"},
      {"1", "0", "2.15", "ação; \"citação\" <b>&"},
      {"2", "1.5", "0001", "=1+1"},
  };
  TextTable table(3, 4);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) table.SetCell(r, c, cells[r][c]);
  try {
    ExportExcel(table, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
