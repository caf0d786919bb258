// The updater client: the page's side of the desktop program's update
// commands, loaded only when the update routine runs.
//
//   const update = await check();          // null, or the offered update
//   await update.downloadAndInstall(onEvent);
//
// On success the program ends while installing; every failure rejects with
// the shell's text.
const invoke = (command, args) => window.__TESSMOOR__.invoke(command, args);

// Headers as a list of name and value pairs, as the shell reads them.
const headerPairs = (headers) => {
  if (!headers) return undefined;
  if (headers instanceof Headers) return Array.from(headers.entries());
  return Array.isArray(headers) ? headers : Object.entries(headers);
};

const withHeaders = (options = {}) => ({ ...options, headers: headerPairs(options.headers) });

class Update {
  constructor(info) {
    Object.assign(this, info);
    this.available = true;
  }

  // Progress messages ("Started", "Progress", "Finished") go to `onEvent`.
  downloadAndInstall(onEvent, options) {
    return invoke('downloadAndInstallUpdate', { ...withHeaders(options), rid: this.rid, onEvent: (event) => onEvent?.(event) });
  }

  async download(onEvent, options) {
    this.bytesRid = await invoke('downloadUpdate', { ...withHeaders(options), rid: this.rid, onEvent: (event) => onEvent?.(event) });
  }

  install() {
    return invoke('installUpdate', { updateRid: this.rid, bytesRid: this.bytesRid });
  }

  close() {
    return invoke('closeResource', { rid: this.rid });
  }
}

export async function check(options) {
  const info = await invoke('checkUpdate', withHeaders(options));
  return info ? new Update(info) : null;
}
