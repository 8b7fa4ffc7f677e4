// The page's plots as a reader sees them: the oven program's, the program
// tool's, the efficiency tool's and the predicted chromatograms. Their text
// at the page's small size on a phone and on a desktop, drawn again when
// the window's width changes; ticks at round values on a regular scale; no
// label on a curve or on another label; dense sticks as one thin path.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

// A method with every plot: an oven sweep, a program in time and a solute
// for the efficiency tool.
const ALL = "#l=30&f=1.2&ov=40:300:10&k=f&fi=0.25&op=40:1,10:300:5&pk=f&es=C12H26";
const PLOTS = ["#plot", "#programPlot", "#effPlot", "#programChromatogram"];

// What a reader sees of each plot under `where`, in screen px: its width
// drawn and shown, its texts (with their size on the screen and boxes),
// its curves as segments, its plot area, and the round values under its
// x axis and beside each y scale, with where they stand.
function look(page, where) {
  return page.$$eval(`${where} svg.plot`, (svgs) =>
    svgs.map((svg) => {
      const ctm = svg.getScreenCTM();
      const at = (x, y) => {
        const p = new DOMPoint(x, y).matrixTransform(ctm);
        return [p.x, p.y];
      };
      const boxOf = (el) => {
        const r = el.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      };
      const texts = [...svg.querySelectorAll("text")].map((el) => ({
        text: el.textContent,
        anchor: el.getAttribute("text-anchor") || "start",
        size: parseFloat(getComputedStyle(el).fontSize) * ctm.a,
        ...boxOf(el),
      }));
      const segments = [];
      for (const line of svg.querySelectorAll("polyline, line.now")) {
        const points = line.points
          ? [...line.points].map((p) => at(p.x, p.y))
          : [
              at(+line.getAttribute("x1"), +line.getAttribute("y1")),
              at(+line.getAttribute("x2"), +line.getAttribute("y2")),
            ];
        for (let i = 1; i < points.length; i++) segments.push([points[i - 1], points[i]]);
      }
      for (const p of svg.querySelectorAll("path.stick"))
        for (const m of p.getAttribute("d").matchAll(/M([\d.]+) ([\d.]+)V([\d.]+)/g))
          segments.push([at(+m[1], +m[2]), at(+m[1], +m[3])]);
      const rect = svg.querySelector("rect.axis");
      const axisLine = svg.querySelector("line.axis");
      const area = rect ? boxOf(rect) : null;
      const bottom = area ? area.bottom : boxOf(axisLine).top;
      const left = area ? area.left : -Infinity;
      const numeric = (t) => /^-?\d+([.,]\d+)?(E-?\d+)?$/.test(t.text);
      const centre = (t) => (t.left + t.right) / 2;
      const middle = (t) => (t.top + t.bottom) / 2;
      const xTicks = texts
        .filter((t) => t.anchor === "middle" && numeric(t) && t.top > bottom && t.top < bottom + 14)
        .map((t) => [t.text, centre(t)]);
      const yScales = {};
      const beside = texts.filter((t) => t.anchor === "end" && numeric(t) && t.right <= left);
      for (const t of beside) {
        if (!(t.top >= area.top - 8 && t.bottom <= area.bottom + 8)) continue;
        (yScales[Math.round(t.right)] ||= []).push([t.text, middle(t)]);
      }
      return {
        drawn: svg.viewBox.baseVal.width,
        shown: svg.getBoundingClientRect().width,
        texts,
        segments,
        area,
        xTicks,
        yScales: Object.values(yScales).map((s) => s.sort((a, b) => b[1] - a[1])),
      };
    }),
  );
}

// A tick text's number, in either notation.
const valueOf = (text) => Number(text.replace(",", "."));

// Ticks [[text, px]] at round values: a step of 1, 2 or 5 times a power of
// ten from one to the next, each at its value's place on a linear scale.
function assertRound(ticks, what) {
  assert.ok(ticks.length >= 2, `${what}: ${JSON.stringify(ticks)}`);
  const values = ticks.map(([text]) => valueOf(text));
  const step = values[1] - values[0];
  const mantissa = step / 10 ** Math.floor(Math.log10(step) + 1e-9);
  assert.ok(
    [1, 2, 5].some((m) => Math.abs(mantissa - m) < 1e-6),
    `${what}: step ${step} of ${values}`,
  );
  const scale = (ticks[1][1] - ticks[0][1]) / step;
  values.forEach((v, i) => {
    assert.ok(Math.abs(v - values[0] - i * step) < step * 1e-6, `${what}: ${values} evenly`);
    assert.ok(Math.abs(ticks[0][1] + (v - values[0]) * scale - ticks[i][1]) < 1, `${what}: place`);
  });
}

// Boxes that overlap by more than a pixel.
const overlap = (a, b) =>
  Math.min(a.right, b.right) - Math.max(a.left, b.left) > 1 &&
  Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1;

// Whether a segment passes through the inside of a box (a pixel in from its
// edges) where it is drawn (inside `area`, when there is one), looked at
// every half pixel.
function crosses([[x1, y1], [x2, y2]], box, area) {
  const n = Math.ceil(Math.hypot(x2 - x1, y2 - y1) * 2) + 1;
  const inside = (x, y, b, by) =>
    x > b.left + by && x < b.right - by && y > b.top + by && y < b.bottom - by;
  for (let i = 0; i <= n; i++) {
    const x = x1 + ((x2 - x1) * i) / n;
    const y = y1 + ((y2 - y1) * i) / n;
    if (inside(x, y, box, 1) && (!area || inside(x, y, area, -1))) return true;
  }
  return false;
}

// Everything a reader needs of one plot: its text at 11 px or more, drawn
// for the width it is shown at, its ticks round and regular, and none of
// its texts on another or on a curve.
function assertReadable(plot, what) {
  assert.ok(
    Math.abs(plot.drawn - plot.shown) <= 1,
    `${what}: drawn ${plot.drawn}, shown ${plot.shown}`,
  );
  for (const t of plot.texts) assert.ok(t.size >= 10.9, `${what}: "${t.text}" at ${t.size} px`);
  assert.ok(plot.xTicks.length >= 3, `${what}: x ticks ${JSON.stringify(plot.xTicks)}`);
  assertRound(plot.xTicks, `${what}, x`);
  plot.yScales.forEach((scale, i) => {
    if (scale.length > 1) assertRound(scale, `${what}, scale ${i}`);
  });
  plot.texts.forEach((a, i) => {
    for (const b of plot.texts.slice(i + 1))
      assert.ok(!overlap(a, b), `${what}: "${a.text}" on "${b.text}"`);
  });
  for (const t of plot.texts) {
    const hit = plot.segments.find((s) => crosses(s, t, plot.area));
    assert.ok(!hit, `${what}: "${t.text}" on a curve at ${JSON.stringify(hit)}`);
  }
}

// Every plot of the page, each checked where the reader sees it: scrolled
// into view (the page lays out a plot off the screen only roughly).
async function assertAllReadable(page, width) {
  for (const where of PLOTS) {
    await page.$eval(where, (el) => el.scrollIntoView());
    await page.evaluate(
      () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
    );
    const plots = await look(page, where);
    assert.ok(plots.length, `${where} at ${width} px`);
    plots.forEach((p, i) => assertReadable(p, `${where} ${i} at ${width} px`));
  }
}

module.exports = ({ withPage }) => ({
  // Each plot at a phone's width and at a desktop's: text at the page's
  // small size, round ticks on a regular scale, no label on a curve; a
  // window made narrower draws them again for the new width.
  async plotsReadable() {
    for (const width of [390, 1280]) {
      await withPage({ viewport: { width, height: 900 }, hash: ALL }, async ({ page }) => {
        await page.$eval("#trAlkanes", (button) => button.click());
        for (const where of PLOTS) await page.waitForSelector(`${where} svg.plot`);
        await assertAllReadable(page, width);
        if (width === 390) return;
        await page.setViewport({ width: 390, height: 900 });
        await page.waitForFunction(
          (wheres) =>
            wheres.every((where) => {
              const svg = document.querySelector(`${where} svg.plot`);
              return Math.abs(svg.viewBox.baseVal.width - svg.getBoundingClientRect().width) <= 1;
            }),
          {},
          PLOTS,
        );
        await assertAllReadable(page, "1280 then 390");
      });
    }
  },

  // The ticks' texts are the engine's, in the page's notation: decimal
  // commas in German.
  async plotTicksGerman() {
    const hash = "#l=30&f=1.2&ov=40:60:10&k=f";
    await withPage({ lang: "de-DE", locale: "de_DE.UTF-8", hash }, async ({ page }) => {
      await page.waitForSelector("#plot svg.plot");
      const [plot] = await look(page, "#plot");
      assert.deepEqual(
        plot.xTicks.map(([text]) => text),
        ["40", "45", "50", "55", "60"],
      );
      const texts = plot.texts.map((t) => t.text);
      for (const text of ["28,6", "28,8", "29", "29,2", "29,4"])
        assert.ok(texts.includes(text), `${text} in ${texts}`);
      assert.ok(!texts.some((t) => /\d\.\d/.test(t)), texts.join(" "));
    });
  },

  // The program tool's plot has the oven's temperature against time as a
  // curve of its own, with its scale and its entry in the legend.
  async programTemperature() {
    const hash = "#l=30&f=1.2&fi=0.25&op=40:1,10:300:5&pk=f";
    await withPage({ hash }, async ({ page }) => {
      await page.waitForSelector("#programPlot svg.plot");
      const curve = await page.$eval("#programPlot polyline.t", (line) => ({
        ys: [...line.points].map((p) => p.y),
        stroke: getComputedStyle(line).strokeDasharray,
      }));
      // 40 °C for a minute, up at 10 °C/min, 300 °C to the end: higher up
      // as it heats, level while it holds.
      const ys = curve.ys;
      assert.equal(ys[0], ys[1], "the first minute's hold");
      assert.equal(ys.at(-1), Math.min(...ys), "300 °C at the end");
      assert.ok(
        ys.every((y, i) => i === 0 || y <= ys[i - 1]),
        "never cooler",
      );
      assert.notEqual(curve.stroke, "none", "dashed apart from the others");
      const [plot] = await look(page, "#programPlot");
      const texts = plot.texts.map((t) => t.text);
      assert.ok(texts.includes("oven temperature, °C"), texts.join(" | "));
      assert.ok(texts.includes("°C"));
      const scale = plot.yScales.find((s) => s.some(([t]) => t === "300"));
      assert.ok(scale, JSON.stringify(plot.yScales));
      assertRound(scale, "the temperature's scale");
    });
  },

  // Thousands of compounds: their sticks are one thin path (two with the
  // ones after the program), not an element each, on a time axis with
  // round ticks from zero.
  async denseSticks() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tessaron-dense-"));
    const file = path.join(dir, "many.csv");
    const count = 3000;
    const lines = ["Name,Tchar,thetachar,dCp,phase,beta_ref"];
    for (let i = 0; i < count; i++)
      lines.push(`S${i},${(60 + i * 0.09).toFixed(2)},30,60,SLB-5ms,250`);
    fs.writeFileSync(file, lines.join("\n") + "\n");
    const hash = "#l=30&f=1.2&fi=0.25&op=40:1,10:300:5&pk=f";
    await withPage({ viewport: { width: 390, height: 900 }, hash }, async ({ page }) => {
      await (await page.$("#trSolutes")).uploadFile(file);
      await page.waitForSelector("svg.sticks path.stick", { timeout: 60000 });
      const shown = await page.$eval("svg.sticks", (svg) => ({
        elements: svg.querySelectorAll("*").length,
        paths: [...svg.querySelectorAll("path.stick")].map((p) => ({
          sticks: p.getAttribute("d").split("M").length - 1,
          width: parseFloat(getComputedStyle(p).strokeWidth),
        })),
        lines: svg.querySelectorAll("line.stick").length,
      }));
      assert.equal(shown.lines, 0);
      assert.ok(shown.paths.length <= 2, JSON.stringify(shown.paths));
      assert.equal(
        shown.paths.reduce((n, p) => n + p.sticks, 0),
        count,
        "a stick per compound",
      );
      for (const p of shown.paths) assert.ok(p.width <= 1, `stroke ${p.width}`);
      assert.ok(shown.elements < 150, `${shown.elements} elements`);
      const [plot] = await look(page, "#programChromatogram");
      assert.equal(plot.xTicks[0][0], "0");
      assertReadable(plot, "dense sticks");
    });
    fs.rmSync(dir, { recursive: true, force: true });
  },
});
