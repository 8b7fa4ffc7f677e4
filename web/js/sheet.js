// The method sheet that the print style sheet shows instead of the page: the
// date, a table of the method's labels and values, the oven program's plot
// and table, and the link that opens the method again.
"use strict";

const $ = (id) => document.getElementById(id);

// Rows of texts into a table section; `header` the cells that are headers:
// "col" every cell, "row" the first of each row, "" none.
function fillRows(section, rows, header) {
  section.textContent = "";
  for (const cells of rows) {
    const tr = section.insertRow();
    cells.forEach((text, i) => {
      const isHeader = header === "col" || (header === "row" && i === 0);
      const cell = document.createElement(isHeader ? "th" : "td");
      if (isHeader) cell.scope = header;
      cell.textContent = text;
      tr.appendChild(cell);
    });
  }
}

// `date` is the text of when it is printed, `rows` [label, value] pairs,
// `svg` the plot, `head` and `table` the oven program's header and rows,
// `link` the page's address.
function fillSheet({ date, rows, svg, head, table, link }) {
  $("sheetDate").textContent = date;
  fillRows($("sheetTable").tBodies[0], rows, "row");
  $("sheetPlot").textContent = "";
  $("sheetPlot").appendChild(svg);
  fillRows($("sheetOven").tHead, [head], "col");
  fillRows($("sheetOven").tBodies[0], table, "");
  $("sheetLink").textContent = link;
}

// A program's steps as nodes of one text, `between` them: each step a span
// that the sheet keeps on one line, so that a long program wraps between
// its steps and never inside one.
function stepNodes(steps, between) {
  return steps.flatMap((step, i) => {
    const span = document.createElement("span");
    span.className = "step";
    span.textContent = step;
    return i ? [document.createTextNode(between), span] : [span];
  });
}

module.exports = { fillSheet, stepNodes };
