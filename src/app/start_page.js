// Appended to the generated module: start the game when the page loads it,
// compiling the WebAssembly from the download the page's first script began.
const download = window.tessmoorProgram;
const compileStarted = (imports, receive) => {
  const compiled = WebAssembly.instantiateStreaming
    ? WebAssembly.instantiateStreaming(download, imports)
    : download.then((reply) => reply.arrayBuffer()).then((bytes) => WebAssembly.instantiate(bytes, imports));
  compiled.then(
    (result) => receive(result.instance),
    (error) => console.error("tessmoor could not start its program:", error),
  );
  return {};
};
startTessmoor(download ? { instantiateWasm: compileStarted } : {});
