// Keeps every file of the page under a cache named after this version, so the game starts with no
// network. A new version installs beside the old one and waits until the page, at its title
// screen, asks for it; then the old caches go.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'cookie-stack-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(['./'].concat(FILES).map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('cookie-stack-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'apply') self.skipWaiting();
});

// The cached copy first (the files of one version belong together), the network for the rest.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => {
      if (hit) return hit;
      if (request.mode === 'navigate') return cache.match('./').then((page) => page || fetch(request));
      return fetch(request);
    })));
});
