// The page's first script, run as soon as it arrives: it starts downloading
// the game's WebAssembly while the style sheet and the program's own script
// are still on their way. The program compiles it from this download.
window.tessmoorProgram = fetch(new URL("index.wasm", document.currentScript.src), { credentials: "same-origin" });
