// Plays the web build in Debian's chromium on a phone-sized touch screen: the first-launch windows are
// accepted with taps, the shark is steered by one finger, coins must be earned, and a reload in the same
// browser must bring back the wallet and the accepted terms. Beside that: a second finger, the page's
// focus, the sound on its audio worklet, a phone's notch and home indicator, a phone on its side, a
// landscape desktop window with the mouse, sound without AudioWorklet, routine log lines only with
// ?verbose=1, a browser without WebGL2 and a full local storage. The page is served as a host would,
// precompressed, and the server is checked to hand each client a copy it can take. Any page error,
// console error or warning fails it. Printed: the time to the first frame (on a fast and a slow phone
// network) and the frames per second at pixel ratios 2 and 3.
// Usage: node web-test.mjs [web folder] [folder for screenshots] [glyphs file]
import { get } from "node:http";
import { readFile } from "node:fs/promises";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { chromium } from "playwright-core";
import { serveWeb } from "../../scripts/web-server.mjs";

const root = resolve(process.argv[2] || "../../web");
const pictures = resolve(process.argv[3] || "../../build/web-test");
const glyphsPath = process.argv[4] ? resolve(process.argv[4]) : null;
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const problems = [];
const fail = (text) => { throw new Error(text); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The whole run is bounded: a hung browser must not hang CI.
const watchdog = setTimeout(() => {
  console.error("web test: FAILED, still running after 300 s");
  process.exit(1);
}, 300000);

async function waitFor(what, seconds, probe) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) fail(`waited ${seconds} s for ${what}`);
    await sleep(100);
  }
}

// Headless chromium's own note when its software compositor reads the WebGL frames back to show them;
// the game reads no pixels.
const screenshotReadback = /GL Driver Message .*GPU stall due to ReadPixels/;

// Every page the test opens reports its errors and warnings into `list`.
function watch(page, list) {
  page.on("pageerror", (e) => list.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    if ((m.type() === "error" || m.type() === "warning") && !screenshotReadback.test(m.text()))
      list.push(`console ${m.type()}: ${m.text()}`);
  });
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

// The first-launch windows (the terms, then the ads consent), each accepted with `press` where the
// player sees it; returns the dump in the game scene and the buttons pressed, in order.
async function acceptFirstLaunch(page, press, what) {
  let d;
  const pressed = [];
  await waitFor(what, 40, async () => {
    d = await dump(page);
    if (d.scene === "Game") return true;
    const name = shown(d, "TermsAcceptButton") ? "TermsAcceptButton" : shown(d, "ConsentAcceptButton") ? "ConsentAcceptButton" : null;
    if (name && pressed[pressed.length - 1] !== name) {
      await sleep(600);  // the window finishes opening before the player can read it
      await press(page, name);
      pressed.push(name);
    }
    return false;
  });
  return { d, pressed };
}

async function clickWidget(page, name) {
  const r = await page.evaluate((n) => window.sharkWidgetRect(n), name);
  if (!r) fail(`widget ${name} has no place on screen`);
  await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
}

const canvasBox = (page) => page.evaluate(() => {
  const c = document.getElementById("canvas"), b = c.getBoundingClientRect();
  return { x: b.x, y: b.y, w: b.width, h: b.height, pixelsWide: c.width };
});

// Every letter on screen must be in the page's cut-down fonts (else it draws as an empty box).
const lettersShown = new Set();
function noteLetters(d) {
  for (const w of Object.values(d.widgets)) if (typeof w.text === "string") for (const ch of w.text) lettersShown.add(ch);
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
  const context = await browser.newContext(phone);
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
  const { d } = await acceptFirstLaunch(page, tapWidget, "the game scene with a full storage");
  if (d.store.bAcceptPrivacyAndTerms !== 1) fail("with a full storage the accepted terms were not kept in memory");
  const stored = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("shark.")).length);
  if (stored !== 0) fail(`a full storage took ${stored} of the game's keys`);
  if (errors.length !== 1 || !/console error: LocalStorageStore: .*full/.test(errors[0]))
    fail(`a full storage should log exactly one error, got:\n  ${errors.join("\n  ")}`);
  await context.close();
}

// A desktop browser: a centred portrait column as tall as the window, no "turn your phone" overlay, and
// the mouse stands in for the finger through the first-launch windows into the game.
async function desktopMouseWorks(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = watch(await context.newPage(), problems);
  await page.goto(url);
  await firstFrame(page);
  const box = await canvasBox(page);
  if (!(box.h === 720 && box.w < box.h && Math.abs(box.x + box.w / 2 - 640) < 1)) fail(`the landscape view is ${JSON.stringify(box)}`);
  if (await page.isVisible("#turnPhone")) fail("a desktop browser is asked to turn the phone");
  const { d } = await acceptFirstLaunch(page, clickWidget, "the game scene after clicking through the first launch");
  if (d.store.bAcceptPrivacyAndTerms !== 1) fail("the click to accept the terms was not saved");
  await sleep(1500);
  await page.screenshot({ path: join(pictures, "web-landscape-desktop.png") });
  await context.close();
}

// A phone on its side keeps the portrait play area and asks to be turned upright.
async function landscapePhoneAsksToTurn(browser, url) {
  const context = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 } });
  const page = watch(await context.newPage(), problems);
  await page.goto(url);
  await firstFrame(page);
  const box = await canvasBox(page);
  if (!(box.h === 390 && box.w < box.h && Math.abs(box.x + box.w / 2 - 422) < 1)) fail(`the phone's landscape view is ${JSON.stringify(box)}`);
  if (!(await page.isVisible("#turnPhone"))) fail("a phone on its side is not asked to turn upright");
  const text = await page.textContent("#turnPhone");
  if (!/upright/.test(text)) fail(`the turn overlay says "${text}"`);
  await sleep(600);
  await page.screenshot({ path: join(pictures, "web-landscape-phone.png") });
  await context.close();
}

// A phone with a notch (47 px) and a home indicator (34 px), as the browser reports them through
// env(safe-area-inset-*): the counters, the level bar and the upgrade cards stay out of both zones.
async function safeAreaKeepsTheHudClear(browser, url) {
  const insets = { top: 47, bottom: 34 };
  const context = await browser.newContext(phone);
  const page = watch(await context.newPage(), problems);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
  await page.goto(url);
  await firstFrame(page);
  await acceptFirstLaunch(page, tapWidget, "the game scene on a phone with a notch");
  const clear = { top: insets.top, bottom: phone.viewport.height - insets.bottom };
  const widgets = ["CoinCounterPlate", "GemCounterPlate", "LevelRow", "SizeUpgradeSlot", "SpeedUpgradeSlot",
                   "StrengthUpgradeSlot", "SizePricePlate", "SpeedPricePlate", "StrengthPricePlate"];
  for (const name of widgets) {
    const r = await page.evaluate((n) => window.sharkWidgetRect(n), name);
    if (!r) fail(`${name} is not on screen with the safe area`);
    if (r.y < clear.top - 0.5 || r.y + r.height > clear.bottom + 0.5)
      fail(`${name} spans ${r.y.toFixed(1)}..${(r.y + r.height).toFixed(1)} px, outside the safe ${clear.top}..${clear.bottom}`);
  }
  // The picture shades the two zones, so a reader sees what was kept clear.
  await page.evaluate((zones) => {
    for (const [top, height] of zones) {
      const z = document.createElement("div");
      z.style.cssText = `position:fixed;left:0;right:0;top:${top}px;height:${height}px;background:rgba(0,0,0,0.35);pointer-events:none`;
      document.body.appendChild(z);
    }
  }, [[0, insets.top], [clear.bottom, insets.bottom]]);
  await sleep(800);
  await page.screenshot({ path: join(pictures, "web-insets.png") });
  await context.close();
}

// A slow phone network (1.6 Mbps down, 300 ms latency): what the page downloads and when the first frame shows.
async function slowNetworkFirstFrame(browser, url) {
  const context = await browser.newContext(phone);
  const page = watch(await context.newPage(), problems);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  const encodings = {};
  page.on("response", async (r) => {
    const name = new URL(r.url()).pathname.slice(1);
    encodings[name] = (await r.allHeaders())["content-encoding"] || "none";
  });
  await page.goto(url);
  const ms = await firstFrame(page);
  await sleep(300);
  for (const file of ["index.wasm", "index.js", "index.data"])
    if (encodings[file] !== "br") fail(`${file} came with Content-Encoding ${encodings[file]}, not the build's brotli copy`);
  console.log(`web test: slow network (1.6 Mbps, 300 ms): first game frame ${Math.round(ms)} ms, ${Math.round(bytes / 1024)} KB downloaded`);
  await context.close();
}

// Frames per second in the game at a device pixel ratio, and how many pixels the canvas draws per page pixel.
async function framesPerSecond(browser, url, ratio) {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: ratio });
  const page = watch(await context.newPage(), problems);
  await page.goto(url);
  await firstFrame(page);
  await acceptFirstLaunch(page, tapWidget, `the game scene at pixel ratio ${ratio}`);
  const box = await canvasBox(page);
  const drawRatio = box.pixelsWide / box.w;
  if (Math.abs(drawRatio - Math.min(ratio, 2)) > 0.01) fail(`at pixel ratio ${ratio} the canvas draws ${drawRatio} pixels per page pixel`);
  await sleep(1000);
  const before = (await dump(page)).frame;
  const start = Date.now();
  await sleep(4000);
  const fps = ((await dump(page)).frame - before) / ((Date.now() - start) / 1000);
  await context.close();
  return { fps, drawRatio };
}

// A browser without AudioWorklet still plays the sound, through the older script processor.
async function soundWithoutWorklet(browser, url) {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => { delete window.AudioWorkletNode; });
  const seen = [];
  const page = watch(await context.newPage(), seen);
  await page.goto(url);
  await firstFrame(page);
  await waitFor("the terms window", 20, async () => shown(await dump(page), "TermsAcceptButton"));
  await sleep(600);
  await tapWidget(page, "TermsAcceptButton");
  const audio = await waitFor("sound through the script processor", 10, async () => {
    const a = await page.evaluate(() => window.sharkPlatform().audio);
    return a && a.state === "running" && a.framesPlayed > 0 && a;
  });
  if (audio.kind !== "script") fail(`without AudioWorklet the sound plays through "${audio.kind}"`);
  // The browser's deprecation note for the script processor is expected here, and only here.
  problems.push(...seen.filter((p) => !/ScriptProcessorNode/.test(p)));
  await context.close();
}

// Routine log lines stay out of the console unless the address asks for them with ?verbose=1.
async function verboseShowsRoutineLines(browser, url, quietLines) {
  if (quietLines.length) fail(`without ?verbose=1 the console got routine lines:\n  ${quietLines.join("\n  ")}`);
  const context = await browser.newContext(phone);
  const page = watch(await context.newPage(), problems);
  const lines = [];
  page.on("console", (m) => { if (m.type() === "log") lines.push(m.text()); });
  await page.goto(url + "?verbose=1");
  await firstFrame(page);
  await waitFor("the renderer's routine line with ?verbose=1", 10, async () => lines.some((l) => /^GL: /.test(l)));
  await context.close();
}

// The server hands each client the best copy it takes, and the copy unpacks to the very file built.
async function serverSendsWhatTheClientTakes(url) {
  const fetchRaw = (path, acceptEncoding) => new Promise((done, broke) => {
    get(url + path, { headers: { "Accept-Encoding": acceptEncoding } }, (res) => {
      const parts = [];
      res.on("data", (c) => parts.push(c));
      res.on("end", () => done({ status: res.statusCode, encoding: res.headers["content-encoding"] || "none", body: Buffer.concat(parts) }));
    }).on("error", broke);
  });
  const unpack = { br: brotliDecompressSync, gzip: gunzipSync, none: (b) => b };
  const built = await readFile(join(root, "index.wasm"));
  const cases = [["gzip, deflate, br", "br"], ["gzip", "gzip"], ["br;q=1.0", "br"], ["identity", "none"], ["", "none"]];
  for (const [accept, expected] of cases) {
    const r = await fetchRaw("index.wasm", accept);
    if (r.status !== 200 || r.encoding !== expected) fail(`Accept-Encoding "${accept}" got ${r.status} ${r.encoding}, expected ${expected}`);
    if (!unpack[expected](r.body).equals(built)) fail(`Accept-Encoding "${accept}": the ${expected} copy is not the built index.wasm`);
  }
  for (const path of ["index.wasm.br", "..%2F..%2Fetc%2Fpasswd", "missing.js"]) {
    const r = await fetchRaw(path, "br");
    if (r.status !== 404) fail(`the server answered ${r.status} for ${path}`);
  }
}

// Without WebGL2 the player reads why instead of a blank page.
async function noWebGl2Message(browser, url) {
  const context = await browser.newContext(phone);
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
  mkdirSync(pictures, { recursive: true });
  const server = await serveWeb(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, chromiumSandbox: false });
  try {
    await serverSendsWhatTheClientTakes(url);
    const context = await browser.newContext(phone);
    const page = watch(await context.newPage(), problems);
    const quietLines = [];
    page.on("console", (m) => { if (m.type() === "log") quietLines.push(m.text()); });

    await page.goto(url);
    const firstMs = await firstFrame(page);
    console.log(`web test: first game frame ${Math.round(firstMs)} ms after opening the page`);
    if ((await page.title()) !== "Shark Ocean") fail(`the page title is "${await page.title()}"`);
    if (await page.isVisible("#turnPhone")) fail("a phone held upright is asked to turn");

    // First launch: the terms, then the ads consent, each accepted with a tap where the player sees it.
    let d = await dump(page);
    if (d.scene !== "Startup" || !shown(d, "TermsAcceptButton")) fail("a first launch did not show the terms window");
    noteLetters(d);
    const entered = await acceptFirstLaunch(page, tapWidget, "the game scene after the first-launch windows");
    d = entered.d;
    if (entered.pressed.join(",") !== "TermsAcceptButton,ConsentAcceptButton") fail(`tapped ${entered.pressed.join(",")}`);
    if (d.store.bAcceptPrivacyAndTerms !== 1) fail("accepting the terms was not saved");
    // In the browser's storage the type travels with the value.
    const raw = await page.evaluate(() => localStorage.getItem("shark.bAcceptPrivacyAndTerms"));
    if (raw !== "i1") fail(`local storage holds "${raw}" for bAcceptPrivacyAndTerms`);

    // The taps above were the player's first gesture: the sound is running, fed to the audio worklet.
    const audio = await waitFor("Web Audio to play", 10, async () => {
      const a = (await page.evaluate(() => window.sharkPlatform().audio));
      return a && a.state === "running" && a.framesPlayed > 0 && a;
    });
    if (audio.kind !== "worklet") fail(`the sound plays through "${audio.kind}", not the audio worklet`);
    console.log(`web test: sound running on the audio worklet, ${audio.framesPlayed} frames played`);

    const cdp = await context.newCDPSession(page);
    const framesBefore = d.frame;
    const steerStart = Date.now();
    await steer(page, cdp, 6);
    d = await dump(page);
    noteLetters(d);
    const fps = (d.frame - framesBefore) / ((Date.now() - steerStart) / 1000);
    console.log(`web test: ${d.player.eaten} prey eaten, ${d.money} coins, ${fps.toFixed(1)} frames/s while steering`);
    if (!(d.money > 0)) fail(`no coins were earned while steering (money ${d.money})`);
    await secondFingerIsIgnored(page, cdp);
    await focusFollowsThePage(page);

    await page.screenshot({ path: join(pictures, "web.png") });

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
    noteLetters(d);
    if (!(d.money >= saved.money)) fail(`the game's wallet after reload is ${d.money}, saved was ${saved.money}`);
    await context.close();

    if (glyphsPath) {
      const inFonts = new Set((await readFile(glyphsPath, "utf8")).replace(/\n$/, ""));
      const missing = [...lettersShown].filter((ch) => ch.trim() && !inFonts.has(ch));
      if (missing.length) fail(`the screen showed letters the page's fonts lack: ${JSON.stringify(missing.join(""))}`);
      console.log(`web test: all ${lettersShown.size} letters shown are in the fonts`);
    }

    await verboseShowsRoutineLines(browser, url, quietLines);
    await safeAreaKeepsTheHudClear(browser, url);
    await landscapePhoneAsksToTurn(browser, url);
    await desktopMouseWorks(browser, url);
    await noWebGl2Message(browser, url);
    await soundWithoutWorklet(browser, url);
    await fullStorageKeepsThePlayGoing(browser, url);
    await slowNetworkFirstFrame(browser, url);
    for (const ratio of [2, 3]) {
      const r = await framesPerSecond(browser, url, ratio);
      console.log(`web test: pixel ratio ${ratio}: ${r.fps.toFixed(1)} frames/s, drawn at ${r.drawRatio.toFixed(2)} pixels per page pixel`);
    }
    await sleep(300);
    if (problems.length) fail(problems.join("\n"));
    console.log(`web test: screenshots in ${pictures}`);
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
