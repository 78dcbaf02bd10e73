// The page around the game: loading, the first frame, a clear message when the game cannot run here,
// and the game's state (window.sharkDump) for tests and curious players.
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const safeArea = document.getElementById("safeArea");

  function fail(text) {
    loading.style.display = "none";
    document.getElementById("messageText").textContent = text;
    document.getElementById("message").style.display = "flex";
  }

  // Without WebGL2 there is nothing to draw on: say so instead of showing a blank page.
  let gl = null;
  try { gl = document.createElement("canvas").getContext("webgl2"); } catch (e) { gl = null; }
  if (!gl) {
    fail("This browser has no WebGL 2 (or it is switched off). Please open the game in a current Chrome, " +
         "Safari, Firefox or Edge with hardware acceleration on.");
    return;
  }

  canvas.addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    fail("The graphics stopped working (the WebGL context was lost). Reload the page to play on.");
  });
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    // The game starts once its content and fonts (index.data) are unpacked into sharkFiles.
    preRun: [function () {
      if (window.Module.sharkFiles) return;
      window.Module.addRunDependency("index.data");
      filesReady = function () { window.Module.removeRunDependency("index.data"); };
    }],
    sharkFirstFrame: function () {
      window.sharkFirstFrameMs = performance.now();
      loading.style.display = "none";
    },
    sharkFail: fail,
    // The notch and home-indicator zones over the canvas, in its drawing-buffer pixels: [left, top,
    // right, bottom]. #safeArea is padded by env(safe-area-inset-*), so its content box is the safe part.
    sharkSafeInsets: function () {
      const s = getComputedStyle(safeArea);
      const area = safeArea.getBoundingClientRect();
      const box = canvas.getBoundingClientRect();
      if (!(box.width > 0 && box.height > 0)) return [0, 0, 0, 0];
      const sx = canvas.width / box.width, sy = canvas.height / box.height;
      const px = (v) => parseFloat(v) || 0;
      return [Math.max(0, area.left + px(s.paddingLeft) - box.left) * sx,
              Math.max(0, area.top + px(s.paddingTop) - box.top) * sy,
              Math.max(0, box.right - (area.right - px(s.paddingRight))) * sx,
              Math.max(0, box.bottom - (area.bottom - px(s.paddingBottom))) * sy];
    },
    onAbort: function () { fail("The game stopped with an error. Reload the page to try again."); },
  };

  window.sharkDump = function () {
    if (!window.Module._SharkDump) return null;
    return JSON.parse(window.Module.UTF8ToString(window.Module._SharkDump()));
  };
  // A shown widget's rectangle in page (CSS) pixels, or null.
  window.sharkWidgetRect = function (name) {
    if (!window.Module.ccall) return null;
    const r = JSON.parse(window.Module.ccall("SharkWidgetRect", "string", ["string"], [name]));
    if (!r) return null;
    const box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width, sy = box.height / canvas.height;
    return { x: box.left + r.x * sx, y: box.top + r.y * sy, width: r.w * sx, height: r.h * sy };
  };

  // What the game got from the page: the finger in page (CSS) pixels, and whether it has the focus.
  window.sharkPlatform = function () {
    if (!window.Module._SharkPlatform) return null;
    const p = JSON.parse(window.Module.UTF8ToString(window.Module._SharkPlatform()));
    const box = canvas.getBoundingClientRect();
    const audio = window.Module.sharkAudio;
    return {
      pointer: { x: box.left + p.x * box.width / canvas.width, y: box.top + p.y * box.height / canvas.height, pressed: p.pressed },
      focused: p.focused,
      audio: audio && audio.context ? { state: audio.context.state, kind: audio.kind, framesPlayed: audio.played } : null,
    };
  };

  // index.data: a 4-byte little-endian length, a JSON index {"content/food.json": [offset, size], ...}
  // and the files' bytes, fetched while the game's script and wasm download.
  let filesReady = function () {};
  fetch("index.data").then(function (r) {
    if (!r.ok) throw new Error("HTTP " + r.status);
    return r.arrayBuffer();
  }).then(function (data) {
    const length = new DataView(data).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(new Uint8Array(data, 4, length)));
    const files = {};
    for (const name in index) files[name] = new Uint8Array(data, 4 + length + index[name][0], index[name][1]);
    window.Module.sharkFiles = files;
    filesReady();
  }).catch(function () {
    fail("The game's files could not be loaded. Check the connection and reload.");
  });

  const script = document.createElement("script");
  script.src = "index.js";
  script.onerror = function () { fail("The game's files could not be loaded. Check the connection and reload."); };
  document.body.appendChild(script);
})();
