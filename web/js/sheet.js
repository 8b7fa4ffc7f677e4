// The method sheet that the print style sheet shows instead of the page: a
// table of labels and values, the plot and the link.
"use strict";

// `rows` are [label, value] pairs, `svg` the plot, `link` the page's address.
function fillSheet({ rows, svg, link }) {
  const sheet = document.getElementById("sheet");
  const body = document.getElementById("sheetTable").tBodies[0];
  body.textContent = "";
  for (const [label, value] of rows) {
    const tr = body.insertRow();
    const th = document.createElement("th");
    th.scope = "row";
    th.textContent = label;
    tr.appendChild(th);
    tr.insertCell().textContent = value;
  }
  const old = sheet.querySelector("svg");
  if (old) old.remove();
  sheet.insertBefore(svg, document.getElementById("sheetLink"));
  document.getElementById("sheetLink").textContent = link;
}

module.exports = { fillSheet };
