// Plays the web build in Debian's chromium on a phone-sized touch screen: the first-launch windows are
// accepted with taps, the shark is steered by one finger, coins must be earned, and a reload in the same
// browser must bring back the wallet and the accepted terms. Beside that: a second finger, the page's
// focus, the sound start, a landscape desktop window with the mouse, a browser without WebGL2 and a full
// local storage. Any page error or console error fails it; the time to the first frame is printed.
// Usage: node web-test.mjs [web folder] [screenshot path]
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { chromium } from "playwright-core";

const root = resolve(process.argv[2] || "../../web");
const screenshotPath = resolve(process.argv[3] || "../../docs/web.png");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
};

const problems = [];
const fail = (text) => { throw new Error(text); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The whole run is bounded: a hung browser must not hang CI.
const watchdog = setTimeout(() => {
  console.error("web test: FAILED, still running after 150 s");
  process.exit(1);
}, 150000);

function serve() {
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const file = normalize(join(root, path === "/" ? "/index.html" : path));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

async function waitFor(what, seconds, probe) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) fail(`waited ${seconds} s for ${what}`);
    await sleep(100);
  }
}

// Every page the test opens reports its errors into `list`.
function watch(page, list) {
  page.on("pageerror", (e) => list.push(`page error: ${e.message}`));
  page.on("console", (m) => { if (m.type() === "error") list.push(`console error: ${m.text()}`); });
  page.on("response", (r) => { if (r.status() >= 400) list.push(`HTTP ${r.status()} for ${r.url()}`); });
  page.on("requestfailed", (r) => list.push(`request failed: ${r.url()}`));
  return page;
}

const dump = (page) => page.evaluate(() => window.sharkDump());
const shown = (d, name) => d && d.widgets[name] && d.widgets[name].interactable;

async function tapWidget(page, name) {
  const r = await page.evaluate((n) => window.sharkWidgetRect(n), name);
  if (!r) fail(`widget ${name} has no place on screen`);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

async function firstFrame(page) {
  const ms = await waitFor("the first game frame", 60, () => page.evaluate(() => window.sharkFirstFrameMs));
  const loadingShown = await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display);
  if (loadingShown !== "none") fail("the loading indicator is still up after the first frame");
  return ms;
}

// One finger drags left and right; a second finger comes down and wanders meanwhile, and must change nothing.
async function steer(page, cdp, seconds) {
  const box = await page.evaluate(() => { const b = document.getElementById("canvas").getBoundingClientRect(); return { x: b.x, y: b.y, w: b.width, h: b.height }; });
  const y = box.y + box.h * 0.7;
  const at = (fx) => ({ x: box.x + box.w * fx, y, id: 1 });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at(0.5)] });
  const start = Date.now();
  let step = 0;
  while (Date.now() - start < seconds * 1000) {
    const fx = 0.5 + 0.3 * Math.sin(step / 6);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at(fx)] });
    step++;
    await sleep(50);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// One finger steers: the game's pointer follows the first finger and never a second one.
async function secondFingerIsIgnored(page, cdp) {
  const box = await page.evaluate(() => { const b = document.getElementById("canvas").getBoundingClientRect(); return { x: b.x, y: b.y, w: b.width, h: b.height }; });
  const pointer = () => page.evaluate(() => window.sharkPlatform().pointer);
  const near = (p, q) => Math.abs(p.x - q.x) < 1.5 && Math.abs(p.y - q.y) < 1.5;
  const expectPointer = async (what, at, pressed) => {
    const p = await pointer();
    if (p.pressed !== pressed || (at && !near(p, at))) fail(`${what}: the game has the finger at ${JSON.stringify(p)}, expected ${JSON.stringify(at)} ${pressed ? "down" : "up"}`);
  };
  const first = { x: box.x + box.w * 0.5, y: box.y + box.h * 0.75, id: 1 };
  const second = { x: box.x + box.w * 0.3, y: box.y + box.h * 0.6, id: 2 };
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await touch("touchStart", [first]);
  await expectPointer("first finger down", first, true);
  await touch("touchStart", [first, second]);
  for (let i = 1; i <= 5; i++) await touch("touchMove", [first, { ...second, x: second.x + 10 * i }]);
  await expectPointer("second finger down and moving", first, true);
  const moved = { ...first, x: first.x + 40 };
  await touch("touchMove", [moved, { ...second, x: second.x + 50 }]);
  await expectPointer("first finger moving", moved, true);
  // The protocol lifts whichever finger a touch list leaves out.
  await touch("touchMove", [moved]);
  await expectPointer("second finger lifted", moved, true);
  await touch("touchEnd", []);
  await expectPointer("first finger lifted", moved, false);
}

// Hiding the page (another app, the lock screen) and leaving it take the focus; coming back returns it.
async function focusFollowsThePage(page) {
  const focused = () => page.evaluate(() => window.sharkPlatform().focused);
  const steps = [
    ["the page hidden", () => { Object.defineProperty(document, "hidden", { value: true, configurable: true });
                                Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
                                document.dispatchEvent(new Event("visibilitychange")); }, false],
    ["the page shown", () => { delete document.hidden; delete document.visibilityState;
                               document.dispatchEvent(new Event("visibilitychange")); }, true],
    ["pagehide", () => window.dispatchEvent(new Event("pagehide")), false],
    ["pageshow", () => window.dispatchEvent(new Event("pageshow")), true],
  ];
  if (!(await focused())) fail("the game starts without the focus");
  for (const [what, act, expected] of steps) {
    await page.evaluate(act);
    if ((await focused()) !== expected) fail(`after ${what} the game's focus is ${!expected}`);
  }
}

// A full local storage: one error says so, and the player still gets through the first launch into the game.
async function fullStorageKeepsThePlayGoing(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  const errors = [];
  const page = watch(await context.newPage(), errors);
  await page.goto(url);
  await firstFrame(page);
  await page.evaluate(() => {
    localStorage.clear();
    let n = 0;
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      const chunk = "x".repeat(size);
      try { for (;;) localStorage.setItem("filler" + n++, chunk); } catch (e) { /* full at this size */ }
    }
  });
  await page.reload();
  await firstFrame(page);
  let d;
  const tapped = new Set();
  await waitFor("the game scene with a full storage", 40, async () => {
    d = await dump(page);
    if (d.scene === "Game") return true;
    const name = shown(d, "TermsAcceptButton") ? "TermsAcceptButton" : shown(d, "ConsentAcceptButton") ? "ConsentAcceptButton" : null;
    if (name && !tapped.has(name)) {
      await sleep(600);
      await tapWidget(page, name);
      tapped.add(name);
    }
    return false;
  });
  if (d.store.bAcceptPrivacyAndTerms !== 1) fail("with a full storage the accepted terms were not kept in memory");
  const stored = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("shark.")).length);
  if (stored !== 0) fail(`a full storage took ${stored} of the game's keys`);
  if (errors.length !== 1 || !/console error: LocalStorageStore: .*full/.test(errors[0]))
    fail(`a full storage should log exactly one error, got:\n  ${errors.join("\n  ")}`);
  await context.close();
}

// A desktop browser: a centred portrait view in a landscape window, and the mouse stands in for the finger.
async function desktopMouseWorks(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = watch(await context.newPage(), problems);
  await page.goto(url);
  await firstFrame(page);
  const box = await page.evaluate(() => { const b = document.getElementById("canvas").getBoundingClientRect(); return { x: b.x, w: b.width, h: b.height }; });
  if (!(box.h === 720 && box.w < box.h && Math.abs(box.x + box.w / 2 - 640) < 1)) fail(`the landscape view is ${JSON.stringify(box)}`);
  await waitFor("the terms window", 10, async () => shown(await dump(page), "TermsAcceptButton"));
  await sleep(600);
  const r = await page.evaluate(() => window.sharkWidgetRect("TermsAcceptButton"));
  await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
  await waitFor("the click to accept the terms", 10, async () => (await dump(page)).store.bAcceptPrivacyAndTerms === 1);
  await context.close();
}

// Without WebGL2 the player reads why instead of a blank page.
async function noWebGl2Message(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  await context.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : get.call(this, kind, ...rest);
    };
  });
  const page = watch(await context.newPage(), problems);
  await page.goto(url);
  await page.waitForSelector("#message", { state: "visible", timeout: 10000 });
  const text = await page.textContent("#message");
  if (!/WebGL 2/.test(text)) fail(`the no-WebGL2 page says "${text}"`);
  if (await page.isVisible("#loading")) fail("the loading indicator stays up without WebGL2");
  await context.close();
}

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, chromiumSandbox: false });
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    const page = watch(await context.newPage(), problems);

    await page.goto(url);
    const firstMs = await firstFrame(page);
    console.log(`web test: first game frame ${Math.round(firstMs)} ms after opening the page`);
    if ((await page.title()) !== "Shark Ocean") fail(`the page title is "${await page.title()}"`);

    // First launch: the terms, then the ads consent, each accepted with a tap where the player sees it.
    let d = await dump(page);
    if (d.scene !== "Startup" || !shown(d, "TermsAcceptButton")) fail("a first launch did not show the terms window");
    const tapped = [];
    await waitFor("the game scene after the first-launch windows", 40, async () => {
      d = await dump(page);
      if (d.scene === "Game") return true;
      const name = shown(d, "TermsAcceptButton") ? "TermsAcceptButton" : shown(d, "ConsentAcceptButton") ? "ConsentAcceptButton" : null;
      if (name && tapped[tapped.length - 1] !== name) {
        await sleep(600);  // the window finishes opening before the player can read it
        await tapWidget(page, name);
        tapped.push(name);
      }
      return false;
    });
    if (tapped.join(",") !== "TermsAcceptButton,ConsentAcceptButton") fail(`tapped ${tapped.join(",")}`);
    if (d.store.bAcceptPrivacyAndTerms !== 1) fail("accepting the terms was not saved");
    // In the browser's storage the type travels with the value.
    const raw = await page.evaluate(() => localStorage.getItem("shark.bAcceptPrivacyAndTerms"));
    if (raw !== "i1") fail(`local storage holds "${raw}" for bAcceptPrivacyAndTerms`);

    // The taps above were the player's first gesture: the sound is running and being fed.
    const audio = await waitFor("Web Audio to play", 10, async () => {
      const a = (await page.evaluate(() => window.sharkPlatform().audio));
      return a && a.state === "running" && a.framesPlayed > 0 && a;
    });
    console.log(`web test: sound running, ${audio.framesPlayed} frames played`);

    const cdp = await context.newCDPSession(page);
    const framesBefore = d.frame;
    const steerStart = Date.now();
    await steer(page, cdp, 6);
    d = await dump(page);
    const fps = (d.frame - framesBefore) / ((Date.now() - steerStart) / 1000);
    console.log(`web test: ${d.player.eaten} prey eaten, ${d.money} coins, ${fps.toFixed(1)} frames/s while steering`);
    if (!(d.money > 0)) fail(`no coins were earned while steering (money ${d.money})`);
    await secondFingerIsIgnored(page, cdp);
    await focusFollowsThePage(page);

    await page.screenshot({ path: screenshotPath });
    console.log(`web test: screenshot ${screenshotPath}`);

    // A reload in the same browser keeps local storage: the wallet and the accepted terms come back.
    const saved = (await dump(page)).store;
    await page.reload();
    const reloadMs = await firstFrame(page);
    console.log(`web test: first frame after reload ${Math.round(reloadMs)} ms`);
    d = await dump(page);
    if (d.store.bAcceptPrivacyAndTerms !== 1) fail("bAcceptPrivacyAndTerms was lost on reload");
    if (shown(d, "TermsAcceptButton")) fail("the terms window came back after reload");
    if (!(saved.money > 0) || !(d.store.money >= saved.money))
      fail(`the saved wallet did not survive the reload (saved ${saved.money}, now ${d.store.money})`);
    d = await waitFor("the game scene after reload", 30, async () => { const e = await dump(page); return e.scene === "Game" && e; });
    if (!(d.money >= saved.money)) fail(`the game's wallet after reload is ${d.money}, saved was ${saved.money}`);
    await desktopMouseWorks(browser, url);
    await noWebGl2Message(browser, url);
    await fullStorageKeepsThePlayGoing(browser, url);
    await sleep(300);
    if (problems.length) fail(problems.join("\n"));
    console.log(`web test: passed (wallet ${saved.money} kept over reload)`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => { clearTimeout(watchdog); }, (e) => {
  clearTimeout(watchdog);
  console.error(`web test: FAILED: ${e.message}`);
  for (const p of problems) console.error(`  ${p}`);
  process.exit(1);
});
