// Downloads, and the oven program's table as a CSV file's text: a byte-order mark, so that
// a spreadsheet on Windows reads it as UTF-8 ("°C"); lines of the method's
// column, gas and conditions as label and value; an empty line; the table.
// With the comma as decimal separator the cells are separated by
// semicolons, as spreadsheets in those locales expect. A cell is quoted
// only where it must be: when it holds the delimiter, a quote or a line
// break.
"use strict";

const BOM = "\uFEFF";

// `meta` are [label, value] pairs, `head` the header row, `rows` the
// table's rows of cell texts, `separator` the page's decimal separator.
function csvText({ meta = [], head, rows, separator }) {
  const delimiter = separator === "," ? ";" : ",";
  const quote = (cell) =>
    cell.includes(delimiter) || /["\r\n]/.test(cell) ? `"${cell.replace(/"/g, '""')}"` : cell;
  const line = (cells) => cells.map(quote).join(delimiter);
  const lines = meta.map(line);
  if (lines.length) lines.push("");
  lines.push(line(head), ...rows.map(line));
  return BOM + lines.join("\r\n") + "\r\n";
}

// Offers `text` as a download named `name`, of the media type `type`.
function saveFile(name, type, text) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([text], { type }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

module.exports = { csvText, saveFile };
