// The page: the window's fields on the engine's C functions (webapi.cpp).
// Everything computed comes from there; this file only moves texts between
// the engine and the document, and keeps the link, the language and the
// oven-program view.
"use strict";

(function () {
  const FIELD = { edTime: 0, edLen: 1, edDmr: 2, edTemp: 3, edPres: 4, edFlow: 5, edVel: 6, edSplt: 7, edRate: 8 };
  const EDITS = ["edLen", "edDmr", "edTemp", "edPres", "edFlow", "edVel", "edSplt", "edRate", "edTime"];
  const UNITS = ["kPa", "psi", "bar"];
  // The link's key of each input edit.
  const KEY = { edLen: "l", edDmr: "d", edTemp: "t", edPres: "p", edFlow: "f", edVel: "v", edSplt: "s", edRate: "r" };
  // German names by gas code; English ones come from the engine's gas table.
  const GERMAN_GAS_NAMES = { 1: "Stickstoff", 2: "Argon", 3: "Helium", 4: "Wasserstoff" };

  const TEXTS = {
    en: {
      lead: "Carrier-gas flow through an open capillary GC column.",
      language: "Language", separator: "Decimal separator", sepAuto: "as the browser",
      column: "Column", edLen: "Length, m", edDmr: "Inner diameter, mm", edTemp: "Temperature, °C",
      gasFlow: "Carrier gas and flow", cbGas: "Carrier gas", edPres: "Inlet pressure (gauge)",
      edFlow: "Column flow, ml/min", edVel: "Mean velocity, cm/s", rgUnit: "Pressure unit",
      split: "Split injector", edSplt: "Split flow, ml/min", edRate: "Split ratio",
      edTime: "Hold-up time, min",
      more: "Conditions and oven program",
      conditions: "Conditions", outlet: "Column outlet", atmosphere: "atmosphere", vacuum: "vacuum (GC-MS)",
      given: "given pressure", outletKPa: "Outlet pressure, kPa abs.", ambientKPa: "Ambient pressure, kPa abs.",
      oven: "Oven program", ovFrom: "From, °C", ovTo: "To, °C", ovStep: "Step, °C", ovKeep: "Kept",
      keepPres: "inlet pressure", keepFlow: "column flow", keepVel: "mean velocity",
      ovenCaption: "Oven program", colTemp: "Temperature, °C", colFlow: "Column flow, ml/min",
      colVel: "Velocity, cm/s", colTime: "Hold-up time, min", colPres: "Inlet pressure, ",
      csv: "Download CSV", print: "Print method sheet", sheetTitle: "Tessaron method sheet",
      outletSheet: "Outlet", ambientSheet: "Ambient pressure, kPa",
      why: {
        1: "Not used: not a number with the decimal separator “{sep}”.",
        2: "Not used: describes no column (the value must be above zero, the temperature above −273.15 °C).",
        3: "Not used: no gas has this pressure (the inlet would be at or below absolute zero).",
      },
      badConditions: "These pressures are not used: the ambient pressure must be above zero, the outlet pressure at least zero.",
      badOven: "No table: the step must lead from the first temperature to the last.",
      plotPres: "inlet pressure", plotFlow: "column flow", plotVel: "velocity",
      plotTitle: "Inlet pressure, column flow and velocity against temperature",
    },
    de: {
      lead: "Trägergasfluss durch eine offene GC-Kapillarsäule.",
      language: "Sprache", separator: "Dezimaltrennzeichen", sepAuto: "wie der Browser",
      column: "Säule", edLen: "Länge, m", edDmr: "Innendurchmesser, mm", edTemp: "Temperatur, °C",
      gasFlow: "Träger-Gas und Fluss", cbGas: "Träger-Gas", edPres: "Eingangsdruck (Überdruck)",
      edFlow: "Säulenfluss, ml/min", edVel: "Mittlere Geschwindigkeit, cm/s", rgUnit: "Druckeinheit",
      split: "Split-Injektor", edSplt: "Split-Fluss, ml/min", edRate: "Split-Verhältnis",
      edTime: "Totzeit, min",
      more: "Bedingungen und Ofenprogramm",
      conditions: "Bedingungen", outlet: "Säulenausgang", atmosphere: "Atmosphäre", vacuum: "Vakuum (GC-MS)",
      given: "gegebener Druck", outletKPa: "Ausgangsdruck, kPa abs.", ambientKPa: "Umgebungsdruck, kPa abs.",
      oven: "Ofenprogramm", ovFrom: "Von, °C", ovTo: "Bis, °C", ovStep: "Schritt, °C", ovKeep: "Konstant",
      keepPres: "Eingangsdruck", keepFlow: "Säulenfluss", keepVel: "mittlere Geschwindigkeit",
      ovenCaption: "Ofenprogramm", colTemp: "Temperatur, °C", colFlow: "Säulenfluss, ml/min",
      colVel: "Geschwindigkeit, cm/s", colTime: "Totzeit, min", colPres: "Eingangsdruck, ",
      csv: "CSV herunterladen", print: "Methodenblatt drucken", sheetTitle: "Tessaron-Methodenblatt",
      outletSheet: "Säulenausgang", ambientSheet: "Umgebungsdruck, kPa",
      why: {
        1: "Nicht verwendet: keine Zahl mit dem Dezimaltrennzeichen „{sep}“.",
        2: "Nicht verwendet: beschreibt keine Säule (der Wert muss über null liegen, die Temperatur über −273,15 °C).",
        3: "Nicht verwendet: diesen Druck hat kein Gas (der Eingang läge bei oder unter dem absoluten Nullpunkt).",
      },
      badConditions: "Diese Drücke werden nicht verwendet: der Umgebungsdruck muss über null liegen, der Ausgangsdruck mindestens null sein.",
      badOven: "Keine Tabelle: der Schritt muss von der ersten Temperatur zur letzten führen.",
      plotPres: "Eingangsdruck", plotFlow: "Säulenfluss", plotVel: "Geschwindigkeit",
      plotTitle: "Eingangsdruck, Säulenfluss und Geschwindigkeit über der Temperatur",
    },
  };

  const $ = (id) => document.getElementById(id);
  let api = null;      // the engine's functions
  let session = 0;     // the engine's handle
  let lang = "en";
  let separator = ".";
  let restoring = false;

  function bind(engine) {
    const f = (name, ret, args) => engine.cwrap(name, ret, args);
    return {
      create: f("tw_new", "number", ["number", "number", "string"]),
      destroy: f("tw_delete", null, ["number"]),
      type: f("tw_type", null, ["number", "number", "string"]),
      pickGas: f("tw_pick_gas", null, ["number", "number"]),
      clickUnit: f("tw_click_unit", null, ["number", "number"]),
      text: f("tw_text", "string", ["number", "number"]),
      mark: f("tw_mark", "number", ["number", "number"]),
      gasCount: f("tw_gas_count", "number", ["number"]),
      gasCode: f("tw_gas_code", "number", ["number", "number"]),
      gasName: f("tw_gas_name", "string", ["number", "number"]),
      gasOption: f("tw_gas_option", "string", ["number", "number"]),
      gasIndex: f("tw_gas_index", "number", ["number"]),
      unit: f("tw_unit", "number", ["number"]),
      basis: f("tw_basis", "number", ["number"]),
      splitBasis: f("tw_split_basis", "number", ["number"]),
      oven: f("tw_oven", "number", ["number", "number", "number", "number", "number", "number"]),
      ovenCell: f("tw_oven_cell", "string", ["number", "number", "number"]),
      parse: f("tw_parse", "number", ["string", "string"]),
    };
  }

  // ---- Language and separator ---------------------------------------------

  function browserLanguage() {
    const langs = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"];
    return String(langs[0]).toLowerCase().startsWith("de") ? "de" : "en";
  }

  function browserSeparator() {
    try {
      const part = new Intl.NumberFormat(navigator.language || undefined).formatToParts(1.5).find((p) => p.type === "decimal");
      if (part && part.value.length === 1) return part.value;
    } catch (e) { /* no Intl: the point */ }
    return ".";
  }

  function wantedSeparator() {
    const choice = $("sep").value;
    return choice === "auto" ? browserSeparator() : choice;
  }

  function t(key) {
    return TEXTS[lang][key];
  }

  function translate() {
    document.documentElement.lang = lang;
    for (const el of document.querySelectorAll("[data-t]")) el.textContent = t(el.dataset.t);
    $("sep").options[0].textContent = `${t("sepAuto")} (1${browserSeparator()}5)`;
  }

  function applyLanguage() {
    translate();
    fillGases();
    refresh();
  }

  // ---- The calculator's fields --------------------------------------------

  function fillGases() {
    const list = $("cbGas");
    const count = api.gasCount(session);
    list.textContent = "";
    for (let i = 0; i < count; i++) {
      const code = api.gasCode(session, i);
      const option = document.createElement("option");
      option.value = String(i);
      option.dataset.code = String(code);
      const english = api.gasOption(session, i).replace(/^./, (c) => c.toUpperCase());
      option.textContent = (lang === "de" && GERMAN_GAS_NAMES[code]) || english || api.gasName(session, i);
      list.appendChild(option);
    }
    list.selectedIndex = api.gasIndex(session);
  }

  // Writes every field as the engine has it; the edit being typed in already
  // holds its text, so it is left alone.
  function refresh() {
    for (const id of EDITS) {
      const el = $(id);
      const text = api.text(session, FIELD[id]);
      if (el.value !== text) el.value = text;
      if (id === "edTime") continue;
      const why = $(id + "-why");
      const mark = api.mark(session, FIELD[id]);
      el.setAttribute("aria-describedby", why.id);
      if (mark) {
        el.setAttribute("aria-invalid", "true");
        why.textContent = (t("why")[mark] || t("why")[1]).replace("{sep}", separator);
      } else {
        el.removeAttribute("aria-invalid");
        why.textContent = "";
      }
    }
    $("cbGas").selectedIndex = api.gasIndex(session);
    const unit = api.unit(session);
    for (let i = 0; i < UNITS.length; i++) $("rgUnit-" + UNITS[i]).checked = i === unit;
    $("presUnit").textContent = UNITS[unit] || "";
    $("colPres").textContent = t("colPres") + (UNITS[unit] || "");
    if ($("more").open) updateOven();
    if (!restoring) writeLink();
  }

  // ---- Conditions ----------------------------------------------------------

  function number(text) {
    return api.parse(text, separator);
  }

  function conditions() {
    const ambient = number($("ambientKPa").value);
    const kind = document.querySelector('input[name="outlet"]:checked').value;
    const outlet = kind === "atm" ? ambient : kind === "vac" ? 0 : number($("outletKPa").value);
    $("outletKPa").disabled = kind !== "given";
    return { kind, outlet, ambient };
  }

  // ---- The link: the fields' inputs in the fragment ------------------------

  function canonical(text) {
    return separator === "." ? text : text.split(separator).join(".");
  }

  function local(text) {
    return separator === "." ? text : text.split(".").join(separator);
  }

  // What the fields say, as the link keeps it: the column, the gas, the unit,
  // the one of pressure, flow and velocity that the others rest on, the split
  // field typed last, the conditions and the oven program.
  function state() {
    const s = new URLSearchParams();
    for (const id of ["edLen", "edDmr", "edTemp"]) s.set(KEY[id], canonical($(id).value));
    const gas = $("cbGas").selectedOptions[0];
    if (gas) s.set("g", gas.dataset.code);
    s.set("u", UNITS[api.unit(session)] || "kPa");
    const basis = EDITS.find((id) => FIELD[id] === api.basis(session));
    if (basis) s.set(KEY[basis], canonical($(basis).value));
    const split = EDITS.find((id) => FIELD[id] === api.splitBasis(session));
    if (split && split !== "edTime") s.set(KEY[split], canonical($(split).value));
    const c = conditions();
    s.set("o", c.kind === "given" ? canonical($("outletKPa").value) : c.kind);
    s.set("a", canonical($("ambientKPa").value));
    s.set("ov", ["ovFrom", "ovTo", "ovStep"].map((id) => canonical($(id).value)).join(":"));
    s.set("k", $("ovKeep").value);
    return s;
  }

  // The fragment of a state, with the ":" of the oven program and the "," of
  // a decimal comma left readable.
  function fragment(s) {
    const text = (v) => encodeURIComponent(v).replace(/%3A/gi, ":").replace(/%2C/gi, ",");
    return "#" + [...s].map(([key, value]) => `${key}=${text(value)}`).join("&");
  }

  function writeLink() {
    const hash = fragment(state());
    if (location.hash !== hash) history.replaceState(null, "", hash);
  }

  // A new calculator with the conditions and separator, then the inputs of
  // `s` typed in the window's order: column, gas, unit, the set quantity,
  // the split.
  function rebuild(s) {
    restoring = true;
    separator = wantedSeparator();
    if (s.has("a")) $("ambientKPa").value = local(s.get("a"));
    const o = s.get("o");
    if (o !== null) {
      const kind = o === "atm" || o === "vac" ? o : "given";
      $("outlet-" + kind).checked = true;
      if (kind === "given") $("outletKPa").value = local(o);
    }
    if (s.has("ov")) {
      const [from, to, step] = s.get("ov").split(":");
      $("ovFrom").value = local(from || "");
      $("ovTo").value = local(to || "");
      $("ovStep").value = local(step || "");
    }
    if (["p", "f", "v"].includes(s.get("k"))) $("ovKeep").value = s.get("k");
    const c = conditions();
    const next = api.create(c.outlet, c.ambient, separator);
    $("conditions-why").textContent = next ? "" : t("badConditions");
    for (const id of ["outletKPa", "ambientKPa"]) {
      if (next) $(id).removeAttribute("aria-invalid");
      else $(id).setAttribute("aria-invalid", "true");
    }
    if (!next) {
      restoring = false;
      return;
    }
    if (session) api.destroy(session);
    session = next;
    fillGases();
    for (const id of ["edLen", "edDmr", "edTemp"]) {
      if (s.has(KEY[id])) api.type(session, FIELD[id], local(s.get(KEY[id])));
    }
    if (s.has("g")) {
      const option = [...$("cbGas").options].find((opt) => opt.dataset.code === s.get("g"));
      if (option) api.pickGas(session, option.index);
    }
    const unit = UNITS.indexOf(s.get("u"));
    if (unit >= 0) api.clickUnit(session, unit);
    for (const id of ["edPres", "edFlow", "edVel", "edSplt", "edRate"]) {
      if (s.has(KEY[id])) api.type(session, FIELD[id], local(s.get(KEY[id])));
    }
    refresh();
    restoring = false;
    writeLink();
  }

  // ---- Oven program --------------------------------------------------------

  let ovenRows = [];

  function updateOven() {
    const from = number($("ovFrom").value);
    const to = number($("ovTo").value);
    const step = number($("ovStep").value);
    const kept = { p: FIELD.edPres, f: FIELD.edFlow, v: FIELD.edVel }[$("ovKeep").value];
    const count = api.oven(session, from, to, step, kept, 500);
    ovenRows = [];
    for (let r = 0; r < count; r++) {
      const row = [];
      for (let c = 0; c < 5; c++) row.push(api.ovenCell(session, r, c));
      ovenRows.push(row);
    }
    $("oven-why").textContent = count ? "" : t("badOven");
    const body = $("ovenTable").tBodies[0];
    body.textContent = "";
    for (const row of ovenRows) {
      const tr = body.insertRow();
      for (const cell of row) tr.insertCell().textContent = cell;
    }
    $("plot").textContent = "";
    $("plot").appendChild(plot(ovenRows));
  }

  // Three curves against temperature, each scaled to its own range and
  // labelled with it; an empty cell leaves a gap.
  function plot(rows) {
    const NS = "http://www.w3.org/2000/svg";
    const W = 680, H = 260, L = 20, R = 200, T = 24, B = 34;
    const svg = document.createElementNS(NS, "svg");
    svg.setAttribute("viewBox", `0 0 ${W} ${H}`);
    svg.setAttribute("class", "plot");
    svg.setAttribute("role", "img");
    const title = document.createElementNS(NS, "title");
    title.textContent = t("plotTitle");
    svg.appendChild(title);
    const add = (name, attrs, text) => {
      const el = document.createElementNS(NS, name);
      for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, v);
      if (text !== undefined) el.textContent = text;
      svg.appendChild(el);
      return el;
    };
    const value = (text) => (text === "" ? NaN : Number(canonical(text)));
    const temps = rows.map((r) => value(r[0]));
    const x0 = Math.min(...temps), x1 = Math.max(...temps);
    const sx = (x) => L + (x1 > x0 ? ((x - x0) / (x1 - x0)) * (W - L - R) : (W - L - R) / 2);
    add("rect", { class: "axis", x: L, y: T, width: W - L - R, height: H - T - B });
    if (rows.length) {
      add("text", { x: L, y: H - 12 }, rows[0][0]);
      add("text", { x: W - R, y: H - 12, "text-anchor": "end" }, rows[rows.length - 1][0]);
      add("text", { x: (W - R + L) / 2, y: H - 4, "text-anchor": "middle" }, t("colTemp"));
    }
    const series = [
      { col: 1, cls: "p", name: t("plotPres") + ", " + (UNITS[api.unit(session)] || "") },
      { col: 2, cls: "f", name: t("plotFlow") + ", ml/min" },
      { col: 3, cls: "v", name: t("plotVel") + ", cm/s" },
    ];
    series.forEach((s, i) => {
      const ys = rows.map((r) => value(r[s.col]));
      const known = ys.filter((y) => Number.isFinite(y));
      const y0 = Math.min(...known), y1 = Math.max(...known);
      const sy = (y) => H - B - (y1 > y0 ? ((y - y0) / (y1 - y0)) * (H - T - B - 8) + 4 : (H - T - B) / 2);
      let points = [];
      const flush = () => {
        if (points.length) add("polyline", { class: s.cls, points: points.join(" ") });
        points = [];
      };
      rows.forEach((r, k) => {
        if (Number.isFinite(ys[k]) && Number.isFinite(temps[k])) points.push(`${sx(temps[k]).toFixed(1)},${sy(ys[k]).toFixed(1)}`);
        else flush();
      });
      flush();
      const ly = T + 14 + i * 52;
      add("line", { class: s.cls, x1: W - R + 10, y1: ly - 4, x2: W - R + 34, y2: ly - 4, "stroke-width": 2 });
      add("text", { x: W - R + 38, y: ly }, s.name);
      if (known.length) add("text", { x: W - R + 38, y: ly + 14 }, `${local(String(+y0.toPrecision(6)))} … ${local(String(+y1.toPrecision(6)))}`);
    });
    return svg;
  }

  // The table as CSV: with the comma as decimal separator the cells are
  // separated by semicolons, as spreadsheets in those locales expect.
  function csv() {
    const delimiter = separator === "," ? ";" : ",";
    const head = [t("colTemp"), t("colPres") + (UNITS[api.unit(session)] || ""), t("colFlow"), t("colVel"), t("colTime")];
    const quote = (cell) => (/[",;\n]/.test(cell) ? `"${cell.replace(/"/g, '""')}"` : cell);
    return [head, ...ovenRows].map((row) => row.map(quote).join(delimiter)).join("\r\n") + "\r\n";
  }

  function download() {
    const blob = new Blob([csv()], { type: "text/csv;charset=utf-8" });
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = "tessaron-oven.csv";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  // ---- The method sheet for printing ---------------------------------------

  function fillSheet() {
    updateOven();
    const body = $("sheetTable").tBodies[0];
    body.textContent = "";
    const row = (label, value) => {
      const tr = body.insertRow();
      const th = document.createElement("th");
      th.scope = "row";
      th.textContent = label;
      tr.appendChild(th);
      tr.insertCell().textContent = value;
    };
    for (const id of ["edLen", "edDmr", "edTemp"]) row(t(id), $(id).value);
    row(t("cbGas"), $("cbGas").selectedOptions[0] ? $("cbGas").selectedOptions[0].textContent : "");
    for (const id of ["edPres", "edFlow", "edVel"]) row(t(id) + (id === "edPres" ? ", " + (UNITS[api.unit(session)] || "") : ""), $(id).value);
    for (const id of ["edSplt", "edRate", "edTime"]) row(t(id), $(id).value);
    const c = conditions();
    row(t("outletSheet"), c.kind === "given" ? $("outletKPa").value + " kPa" : t(c.kind === "atm" ? "atmosphere" : "vacuum"));
    row(t("ambientSheet"), $("ambientKPa").value);
    const keep = $("ovKeep");
    row(t("oven"), `${$("ovFrom").value} … ${$("ovTo").value} °C, ${$("ovStep").value} °C; ` +
      `${t("ovKeep").toLowerCase()}: ${keep.selectedOptions[0].textContent}`);
    const sheet = $("sheet");
    const old = sheet.querySelector("svg");
    if (old) old.remove();
    sheet.insertBefore(plot(ovenRows), $("sheetLink"));
    $("sheetLink").textContent = location.href;
  }

  // ---- Events --------------------------------------------------------------

  function wire() {
    for (const id of EDITS) {
      if (id === "edTime") continue;
      $(id).addEventListener("input", () => {
        api.type(session, FIELD[id], $(id).value);
        refresh();
      });
    }
    $("cbGas").addEventListener("change", () => {
      api.pickGas(session, $("cbGas").selectedIndex);
      refresh();
    });
    for (let i = 0; i < UNITS.length; i++) {
      $("rgUnit-" + UNITS[i]).addEventListener("change", () => {
        api.clickUnit(session, i);
        refresh();
      });
    }
    const again = () => rebuild(state());
    for (const el of document.querySelectorAll('input[name="outlet"]')) el.addEventListener("change", again);
    $("outletKPa").addEventListener("input", again);
    $("ambientKPa").addEventListener("input", again);
    for (const id of ["ovFrom", "ovTo", "ovStep"]) $(id).addEventListener("input", () => { updateOven(); writeLink(); });
    $("ovKeep").addEventListener("change", () => { updateOven(); writeLink(); });
    $("sep").addEventListener("change", again);
    $("lang").addEventListener("change", () => {
      lang = $("lang").value;
      applyLanguage();
    });
    $("more").addEventListener("toggle", () => {
      if ($("more").open) updateOven();
    });
    $("csv").addEventListener("click", download);
    $("print").addEventListener("click", () => window.print());
    window.addEventListener("beforeprint", fillSheet);
    window.addEventListener("hashchange", () => {
      if (location.hash !== fragment(state())) rebuild(new URLSearchParams(location.hash.slice(1)));
    });
  }

  TessaronEngine().then((engine) => {
    api = bind(engine);
    lang = browserLanguage();
    $("lang").value = lang;
    separator = wantedSeparator();
    $("ambientKPa").value = local("101.325");
    $("outletKPa").value = local("101.325");
    $("ovFrom").value = local("40");
    $("ovTo").value = local("300");
    $("ovStep").value = local("20");
    translate();
    rebuild(new URLSearchParams(location.hash.slice(1)));
    wire();
    // For the tests: when the first results stood, and the engine itself.
    window.tessaronEngine = () => ({ api, session });
    document.body.dataset.ready = performance.now().toFixed(1);
  });
})();
