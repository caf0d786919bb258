// Appended to the generated module: start the game when the page loads it.
startTessmoor();
