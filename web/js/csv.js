// The oven program's table as CSV text. With the comma as decimal separator
// the cells are separated by semicolons, as spreadsheets in those locales
// expect.
"use strict";

// `head` is the header row, `rows` the table's rows of cell texts.
function csvText({ head, rows, separator }) {
  const delimiter = separator === "," ? ";" : ",";
  const quote = (cell) => (/[",;\n]/.test(cell) ? `"${cell.replace(/"/g, '""')}"` : cell);
  return [head, ...rows].map((row) => row.map(quote).join(delimiter)).join("\r\n") + "\r\n";
}

module.exports = { csvText };
