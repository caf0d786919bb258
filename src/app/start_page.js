// Appended to the generated module: start the game when the page loads it,
// instantiating the WebAssembly that the page's first script compiled.
const program = window.tessmoorProgram;
const instantiateCompiled = (imports, receive) => {
  program
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
    .catch((error) => console.error("tessmoor could not start its program:", error));
  return {};
};
startTessmoor(program ? { instantiateWasm: instantiateCompiled } : {});
