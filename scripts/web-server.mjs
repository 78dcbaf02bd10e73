// A small static server for the phone page: it sends the build's precompressed copies (.br, else .gz)
// with the matching Content-Encoding when the browser accepts them, and the plain file otherwise.
// Used by scripts/serve-web.sh and by the browser test.
// Usage: node web-server.mjs [web folder] [port] [host]
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
};

// The encodings we have copies for, best first: the browser's Accept-Encoding picks among them.
const encodings = [["br", ".br"], ["gzip", ".gz"]];

async function firstReadable(file, accepted) {
  for (const [name, suffix] of encodings) {
    if (!accepted.includes(name)) continue;
    try {
      return { body: await readFile(file + suffix), encoding: name };
    } catch {
      // no copy in this encoding: try the next
    }
  }
  return { body: await readFile(file), encoding: null };
}

export function serveWeb(folder, port = 0, host = "127.0.0.1") {
  const root = resolve(folder);
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path === "/" ? "/index.html" : path));
    if (!file.startsWith(root + "/") || file.endsWith(".gz") || file.endsWith(".br")) {
      res.writeHead(404).end();
      return;
    }
    const accepted = String(req.headers["accept-encoding"] || "").split(",").map((e) => e.trim().split(";")[0]);
    try {
      const { body, encoding } = await firstReadable(file, accepted);
      const headers = { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-store",
                        "Vary": "Accept-Encoding", "Content-Length": body.length };
      if (encoding) headers["Content-Encoding"] = encoding;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] || "").href) {
  const [folder = "web", port = "8080", host = "127.0.0.1"] = process.argv.slice(2);
  serveWeb(folder, Number(port), host).then((server) => {
    const a = server.address();
    console.log(`serving ${resolve(folder)} at http://${a.address}:${a.port}/ (Ctrl-C stops)`);
  }, (e) => {
    console.error(`web server: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
}
