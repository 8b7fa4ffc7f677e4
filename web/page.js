// The page: the window's fields on the engine's bindings (webapi.cpp).
// Everything computed comes from there, the field numbers and unit names
// too; this file only moves texts between the engine and the document, and
// keeps the link, the language and the oven-program view.
"use strict";

(function () {
  // The link's key of each input edit. Its other keys: g the gas code, u the
  // pressure unit, o the outlet (atm, vac or a pressure in kPa), a the ambient
  // pressure in kPa, vm=ref the reference viscosity, ov the oven program
  // FROM:TO:STEP in degrees C and k the kept quantity (p, f or v). A number is
  // the engine's shortest text of the value the field stores; a pressure
  // written by the program rather than typed carries the unit it was typed
  // in ("p=350kPa&u=psi": 350 kPa, shown in psi).
  const KEY = { edLen: "l", edDmr: "d", edTemp: "t", edPres: "p", edFlow: "f", edVel: "v", edSplt: "s", edRate: "r" };
  const LINK_KEYS = new Set([...Object.values(KEY), "g", "u", "o", "a", "vm", "ov", "k"]);
  // A longer fragment is not read at all.
  const MAX_FRAGMENT = 4096;
  // The page's own fields when a link does not give them.
  const DEFAULTS = { outlet: "atm", outletKPa: "101.325", ambientKPa: "101.325", oven: "40:300:20", keep: "p" };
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
      viscosity: "Viscosity model", viscCompatible: "the window's fit", viscReference: "reference correlations",
      viscNow: "{eta} µPa·s at the column temperature",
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
      whyOutlet: {
        1: "Not used: not a number with the decimal separator “{sep}”.",
        2: "Not used: the outlet pressure must be at least zero.",
      },
      whyAmbient: {
        1: "Not used: not a number with the decimal separator “{sep}”.",
        2: "Not used: the ambient pressure must be above zero.",
      },
      linkTooLong: "This link is not read: it is longer than {max} characters.",
      linkUnread: "Not read from this link: {keys}.",
      linkOther: "parts the page does not know",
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
      viscosity: "Viskositätsmodell", viscCompatible: "Näherung des Fensters", viscReference: "Referenzkorrelationen",
      viscNow: "{eta} µPa·s bei Säulentemperatur",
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
      whyOutlet: {
        1: "Nicht verwendet: keine Zahl mit dem Dezimaltrennzeichen „{sep}“.",
        2: "Nicht verwendet: der Ausgangsdruck muss mindestens null sein.",
      },
      whyAmbient: {
        1: "Nicht verwendet: keine Zahl mit dem Dezimaltrennzeichen „{sep}“.",
        2: "Nicht verwendet: der Umgebungsdruck muss über null liegen.",
      },
      linkTooLong: "Dieser Link wird nicht gelesen: er ist länger als {max} Zeichen.",
      linkUnread: "Aus diesem Link nicht gelesen: {keys}.",
      linkOther: "Teile, die die Seite nicht kennt",
      badOven: "Keine Tabelle: der Schritt muss von der ersten Temperatur zur letzten führen.",
      plotPres: "Eingangsdruck", plotFlow: "Säulenfluss", plotVel: "Geschwindigkeit",
      plotTitle: "Eingangsdruck, Säulenfluss und Geschwindigkeit über der Temperatur",
    },
  };

  const $ = (id) => document.getElementById(id);
  let engine = null;   // the engine's module: controls, pressureUnits, parse, linkNumber, Calculator
  let calc = null;     // the engine's calculator (engine.Calculator)
  const FIELD = {};    // the field number of each control, by object name (engine.controls())
  let EDITS = [];      // the edits' object names, in tab order
  let TYPED = [];      // those of them the user types into
  let UNITS = [];      // the unit buttons' names (engine.pressureUnits())
  let lang = "en";
  let separator = ".";
  let restoring = false;
  // What the last link opened left unread: { tooLong } or { keys, other }.
  let linkNote = {};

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
    list.textContent = "";
    calc.gases().forEach((gas, i) => {
      const option = document.createElement("option");
      option.value = String(i);
      option.dataset.code = String(gas.code);
      const english = gas.option.replace(/^./, (c) => c.toUpperCase());
      option.textContent = (lang === "de" && GERMAN_GAS_NAMES[gas.code]) || english || gas.name;
      list.appendChild(option);
    });
    list.selectedIndex = calc.gasIndex();
  }

  // Marks a field whose text is not used with aria-invalid and the reason as
  // its description, or clears the mark.
  function mark(el, why, reason) {
    el.setAttribute("aria-describedby", why.id);
    if (reason) {
      el.setAttribute("aria-invalid", "true");
      why.textContent = reason.replace("{sep}", separator);
    } else {
      el.removeAttribute("aria-invalid");
      why.textContent = "";
    }
  }

  // Writes every field as the engine has it; the edit being typed in already
  // holds its text, so it is left alone.
  function refresh() {
    for (const id of EDITS) {
      const el = $(id);
      const text = calc.text(FIELD[id]);
      if (el.value !== text) el.value = text;
      if (!TYPED.includes(id)) continue;
      const reason = calc.mark(FIELD[id]);
      mark(el, $(id + "-why"), reason ? t("why")[reason] || t("why")[1] : "");
    }
    const outlet = calc.outletMark(), ambient = calc.ambientMark();
    mark($("outletKPa"), $("outletKPa-why"), outlet ? t("whyOutlet")[outlet] : "");
    mark($("ambientKPa"), $("ambientKPa-why"), ambient ? t("whyAmbient")[ambient] : "");
    $("cbGas").selectedIndex = calc.gasIndex();
    const unit = calc.unit();
    for (let i = 0; i < UNITS.length; i++) $("rgUnit-" + UNITS[i]).checked = i === unit;
    $("presUnit").textContent = UNITS[unit] || "";
    $("colPres").textContent = t("colPres") + (UNITS[unit] || "");
    const eta = calc.viscosity();
    $("viscosity-now").textContent = eta ? t("viscNow").replace("{eta}", eta) : "";
    showLinkNote();
    if ($("more").open) updateOven();
    if (!restoring) writeLink();
  }

  // ---- The link: the method in the fragment --------------------------------

  function local(text) {
    return separator === "." ? text : text.split(".").join(separator);
  }

  function outletKind() {
    return document.querySelector('input[name="outlet"]:checked').value;
  }

  // The calculator's inputs as the link keeps them: the column, the gas, the
  // unit, the one of pressure, flow and velocity that the others rest on and
  // the split field typed last, each as the engine's text of its value.
  function inputs() {
    const s = new URLSearchParams();
    for (const id of ["edLen", "edDmr", "edTemp"]) s.set(KEY[id], calc.linkText(FIELD[id]));
    const gas = calc.gases()[calc.gasIndex()];
    if (gas) s.set("g", String(gas.code));
    s.set("u", UNITS[calc.unit()] || UNITS[0]);
    for (const field of [calc.basis(), calc.splitBasis()]) {
      const id = EDITS.find((name) => FIELD[name] === field);
      if (KEY[id]) s.set(KEY[id], calc.linkText(field));
    }
    return s;
  }

  // The whole method: the inputs, then the page's own fields.
  function state() {
    const s = inputs();
    const number = (id) => engine.linkNumber($(id).value, separator);
    const kind = outletKind();
    s.set("o", kind === "given" ? number("outletKPa") : kind);
    s.set("a", number("ambientKPa"));
    if ($("viscosity").value === "reference") s.set("vm", "ref");
    s.set("ov", ["ovFrom", "ovTo", "ovStep"].map(number).join(":"));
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

  // A new calculator at the conditions of the page's fields, then the inputs
  // typed in the window's order: column, gas, the pressure's unit, the set
  // quantity, the split, the unit shown. Returns the keys it could not read.
  function build(s) {
    restoring = true;
    const next = new engine.Calculator(outletKind(), $("outletKPa").value, $("ambientKPa").value,
      separator, $("viscosity").value === "reference");
    if (calc) calc.delete();
    calc = next;
    fillGases();
    const unread = [];
    const type = (id) => {
      if (s.has(KEY[id])) calc.type(FIELD[id], local(s.get(KEY[id])));
    };
    ["edLen", "edDmr", "edTemp"].forEach(type);
    if (s.has("g")) {
      const option = [...$("cbGas").options].find((opt) => opt.dataset.code === s.get("g"));
      if (option) calc.pickGas(option.index);
      else unread.push("g");
    }
    const unit = s.has("u") ? UNITS.indexOf(s.get("u")) : -1;
    if (s.has("u") && unit < 0) unread.push("u");
    // A pressure typed in another unit than the one shown names it.
    const pressure = s.get("p");
    const typedIn = pressure === null ? undefined : UNITS.find((name) => pressure.length > name.length && pressure.endsWith(name));
    if (typedIn) {
      calc.clickUnit(UNITS.indexOf(typedIn));
      calc.type(FIELD.edPres, local(pressure.slice(0, -typedIn.length)));
    } else {
      if (unit >= 0) calc.clickUnit(unit);
      type("edPres");
    }
    ["edFlow", "edVel", "edSplt", "edRate"].forEach(type);
    if (unit >= 0) calc.clickUnit(unit);
    refresh();
    restoring = false;
    writeLink();
    return unread;
  }

  // Every field as `s` says, the page's start-up values where it says
  // nothing; returns the keys whose values it could not read. Link texts only
  // ever become field values and text content, never markup.
  function open(s) {
    separator = wantedSeparator();
    const unread = [];
    const o = s.get("o") ?? DEFAULTS.outlet;
    const kind = o === "atm" || o === "vac" ? o : "given";
    $("outlet-" + kind).checked = true;
    $("outletKPa").value = local(kind === "given" ? o : DEFAULTS.outletKPa);
    $("outletKPa").disabled = kind !== "given";
    $("ambientKPa").value = local(s.get("a") ?? DEFAULTS.ambientKPa);
    const vm = s.get("vm");
    if (vm !== null && vm !== "ref") unread.push("vm");
    $("viscosity").value = vm === "ref" ? "reference" : "compatible";
    const oven = (s.get("ov") ?? DEFAULTS.oven).split(":");
    if (oven.length !== 3) unread.push("ov");
    ["ovFrom", "ovTo", "ovStep"].forEach((id, i) => { $(id).value = local(oven[i] || ""); });
    const keep = s.get("k") ?? DEFAULTS.keep;
    const known = ["p", "f", "v"].includes(keep);
    if (!known) unread.push("k");
    $("ovKeep").value = known ? keep : DEFAULTS.keep;
    return [...unread, ...build(s)];
  }

  // Opens the link in the address; a fragment longer than MAX_FRAGMENT is
  // not read at all.
  function openLink(hash) {
    const tooLong = hash.length > MAX_FRAGMENT;
    const s = new URLSearchParams(tooLong ? "" : hash.slice(1));
    const other = [...s.keys()].some((key) => !LINK_KEYS.has(key));
    linkNote = {};
    const keys = open(s);
    linkNote = tooLong ? { tooLong } : { keys, other };
    showLinkNote();
  }

  function showLinkNote() {
    const parts = [...(linkNote.keys || [])];
    if (linkNote.other) parts.push(t("linkOther"));
    $("link-why").textContent = linkNote.tooLong ? t("linkTooLong").replace("{max}", MAX_FRAGMENT)
      : parts.length ? t("linkUnread").replace("{keys}", parts.join(", ")) : "";
  }

  // ---- Oven program --------------------------------------------------------

  let ovenRows = [];

  function number(text) {
    return engine.parse(text, separator);
  }

  function updateOven() {
    const from = number($("ovFrom").value);
    const to = number($("ovTo").value);
    const step = number($("ovStep").value);
    const kept = { p: FIELD.edPres, f: FIELD.edFlow, v: FIELD.edVel }[$("ovKeep").value];
    ovenRows = calc.oven(from, to, step, kept, 500);
    $("oven-why").textContent = ovenRows.length ? "" : t("badOven");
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
    const value = (text) => (text === "" ? NaN : number(text));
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
      { col: 1, cls: "p", name: t("plotPres") + ", " + (UNITS[calc.unit()] || "") },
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
      // The range as the table writes it: the texts of its lowest and highest cell.
      const cell = (y) => rows[ys.indexOf(y)][s.col];
      if (known.length) add("text", { x: W - R + 38, y: ly + 14 }, `${cell(y0)} … ${cell(y1)}`);
    });
    return svg;
  }

  // The table as CSV: with the comma as decimal separator the cells are
  // separated by semicolons, as spreadsheets in those locales expect.
  function csv() {
    const delimiter = separator === "," ? ";" : ",";
    const head = [t("colTemp"), t("colPres") + (UNITS[calc.unit()] || ""), t("colFlow"), t("colVel"), t("colTime")];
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
    for (const id of ["edPres", "edFlow", "edVel"]) row(t(id) + (id === "edPres" ? ", " + (UNITS[calc.unit()] || "") : ""), $(id).value);
    for (const id of ["edSplt", "edRate", "edTime"]) row(t(id), $(id).value);
    const kind = outletKind();
    row(t("outletSheet"), kind === "given" ? $("outletKPa").value + " kPa" : t(kind === "atm" ? "atmosphere" : "vacuum"));
    row(t("ambientSheet"), $("ambientKPa").value);
    row(t("viscosity"), $("viscosity").selectedOptions[0].textContent + "; " + $("viscosity-now").textContent);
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
    for (const id of TYPED) {
      $(id).addEventListener("input", () => {
        calc.type(FIELD[id], $(id).value);
        refresh();
      });
    }
    $("cbGas").addEventListener("change", () => {
      calc.pickGas($("cbGas").selectedIndex);
      refresh();
    });
    for (let i = 0; i < UNITS.length; i++) {
      $("rgUnit-" + UNITS[i]).addEventListener("change", () => {
        calc.clickUnit(i);
        refresh();
      });
    }
    // New conditions: a new calculator with the same inputs; the field typed
    // in keeps its text.
    const again = () => {
      $("outletKPa").disabled = outletKind() !== "given";
      build(inputs());
    };
    for (const el of document.querySelectorAll('input[name="outlet"]')) el.addEventListener("change", again);
    $("outletKPa").addEventListener("input", again);
    $("ambientKPa").addEventListener("input", again);
    $("viscosity").addEventListener("change", again);
    for (const id of ["ovFrom", "ovTo", "ovStep"]) $(id).addEventListener("input", () => { updateOven(); writeLink(); });
    $("ovKeep").addEventListener("change", () => { updateOven(); writeLink(); });
    // Every number written again in the new notation.
    $("sep").addEventListener("change", () => open(state()));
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
      if (location.hash !== fragment(state())) openLink(location.hash);
    });
  }

  TessaronEngine().then((module) => {
    engine = module;
    const controls = engine.controls();
    for (const control of controls) FIELD[control.name] = control.field;
    EDITS = controls.filter((control) => control.kind === "edit").map((control) => control.name);
    TYPED = controls.filter((control) => control.kind === "edit" && !control.readOnly).map((control) => control.name);
    UNITS = engine.pressureUnits();
    lang = browserLanguage();
    $("lang").value = lang;
    translate();
    openLink(location.hash);
    wire();
    // For the tests: when the first results stood, and the engine itself.
    window.tessaronEngine = () => ({ engine, calc, FIELD });
    document.body.dataset.ready = performance.now().toFixed(1);
  });
})();
