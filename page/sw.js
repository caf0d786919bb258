// tessmoor offline worker, for the web build only (the desktop program never
// registers it). The page's own files are served from the cache first; the
// page itself is fetched fresh when the network is there, so a new release is
// picked up on the next visit. Bump VERSION with every release: the old cache
// is dropped when the new worker takes over.
const VERSION = "0.2.4";
const CACHE = "tessmoor-" + VERSION;

// Files whose names never change. The script, the style sheet and the fonts
// carry content hashes in their names and are cached the first time they load.
const CORE = [
  "./",
  "./index.html",
  "./favicon.svg",
  "./pelmora-logo.svg",
  "./pelmora-mark.svg",
  "./icon-192.png",
  "./icon-512.png",
  "./manifest.webmanifest",
];

const SCOPE = new URL(self.registration ? self.registration.scope : "./", self.location.href);
const CORE_PATHS = new Set(CORE.map((p) => new URL(p, SCOPE).pathname));
const ASSETS_PATH = new URL("./assets/", SCOPE).pathname;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(CORE))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) =>
        Promise.all(
          keys
            .filter((key) => key.startsWith("tessmoor-") && key !== CACHE)
            .map((key) => caches.delete(key))
        )
      )
      .then(() => self.clients.claim())
  );
});

function isOwnFile(url) {
  if (url.origin !== self.location.origin) return false;
  return CORE_PATHS.has(url.pathname) || url.pathname.startsWith(ASSETS_PATH);
}

async function cacheFirst(request) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(request, { ignoreSearch: true });
  if (hit) return hit;
  const response = await fetch(request);
  if (response.ok && response.type === "basic") {
    cache.put(request, response.clone());
  }
  return response;
}

async function pageNetworkFirst(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok && response.type === "basic") {
      cache.put("./index.html", response.clone());
    }
    return response;
  } catch (err) {
    const hit = (await cache.match("./index.html")) || (await cache.match("./"));
    if (hit) return hit;
    throw err;
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(pageNetworkFirst(request));
    return;
  }
  // Game-service calls (calendar, sync, hello, updates) are never cached.
  if (!isOwnFile(url)) return;
  event.respondWith(cacheFirst(request));
});
