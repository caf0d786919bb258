// The page's first script, run as soon as it arrives: it compiles the game's
// WebAssembly as it downloads (in a browser the download began with the
// page, from the preload the service's answer asks for) while the style
// sheet and the program's own script are still on their way. The program
// instantiates the compiled module.
window.tessmoorProgram = ((reply) =>
  WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(reply)
    : reply.then((answer) => answer.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)))(
  fetch(new URL("index.wasm", document.currentScript.src), { credentials: "same-origin" }),
);

// The browser opens the page's storage on its first use, a wait the game
// would meet at its start: it is opened here, while the program downloads.
try {
  window.localStorage.length;
} catch {
  // Storage refused (a private mode, blocked cookies): the game meets the same and goes on without.
}
