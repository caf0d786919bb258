// tessmoor offline worker, for the web build only (the desktop program never
// registers it). Installing it stores every file the page needs to start, so
// the game opens without a network. Files whose names never change, the page
// among them, are fetched fresh when the network is there and come from the
// store when it is not; the others carry a hash of their content in their
// names, so a stored copy is always the right one and is served first.
// One store per version of the program (the build writes the version in),
// so an update starts a store of its own and drops the one before.
const CACHE = "tessmoor-offline-@PROJECT_VERSION@";

// Packing the page gives these files their content-hashed names, here too.
const HASHED = [
  "./assets/program_download.js",
  "./assets/index.js",
  "./assets/index.wasm",
  "./assets/index.css",
  "./assets/fredoka-latin-600-normal.woff2",
  "./assets/fredoka-latin-600-normal.woff",
  "./assets/fredoka-latin-700-normal.woff2",
  "./assets/fredoka-latin-700-normal.woff",
];

const FIXED = [
  "./",
  "./index.html",
  "./favicon.svg",
  "./pelmora-mark.svg",
  "./icon-192.png",
  "./icon-512.png",
  "./manifest.webmanifest",
];

const pathsOf = (files) => new Set(files.map((file) => new URL(file, self.registration.scope).pathname));
const HASHED_PATHS = pathsOf(HASHED);
const FIXED_PATHS = pathsOf(FIXED);

// A file is stored under its address without the query text.
const keyOf = (url) => url.origin + url.pathname;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll([...FIXED, ...HASHED]))
      .then(() => self.skipWaiting())
  );
});

// Drops the stores of earlier workers and the files this page no longer has.
async function dropStale() {
  for (const key of await caches.keys()) if (key.startsWith("tessmoor-") && key !== CACHE) await caches.delete(key);
  const cache = await caches.open(CACHE);
  for (const request of await cache.keys()) {
    const path = new URL(request.url).pathname;
    if (!HASHED_PATHS.has(path) && !FIXED_PATHS.has(path)) await cache.delete(request);
  }
}

self.addEventListener("activate", (event) => {
  event.waitUntil(dropStale().then(() => self.clients.claim()));
});

async function storedFirst(request, url) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(keyOf(url));
  if (hit) return hit;
  const response = await fetch(request);
  if (response.ok) await cache.put(keyOf(url), response.clone());
  return response;
}

async function networkFirst(request, url) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(keyOf(url), response.clone());
    return response;
  } catch (error) {
    const hit = await cache.match(keyOf(url));
    if (hit) return hit;
    throw error;
  }
}

// Only the page's own files; the game service's calls go to the network as
// they are.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  if (HASHED_PATHS.has(url.pathname)) event.respondWith(storedFirst(request, url));
  else if (FIXED_PATHS.has(url.pathname)) event.respondWith(networkFirst(request, url));
});
