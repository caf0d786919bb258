// The contrast of the texts in the screen root as the browser draws them:
// two screenshots, one with the texts and one with every text made
// transparent, give each run of text its stroke colour and the pixels
// behind it. Texts a screen reader alone reads are left out.

// Texts this large (or this large and bold) need 3:1, all others 4.5:1.
const LARGE = { size: 24, boldSize: 18.66, bold: 700 };
export const MIN_CONTRAST = 4.5;
export const MIN_LARGE_CONTRAST = 3;

// Every run of text in the screen root that shows in the window, as boxes
// in page pixels, with whether it is large text.
function visibleTextRuns(page) {
  return page.evaluate((large) => {
    const runs = [];
    const walker = document.createTreeWalker(document.getElementById('ui'), NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent.trim();
      if (!text || node.parentElement.closest('.sr-only')) continue;
      const style = getComputedStyle(node.parentElement);
      const size = parseFloat(style.fontSize);
      const isLarge = size >= large.size || (size >= large.boldSize && Number(style.fontWeight) >= large.bold);
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const box of range.getClientRects()) {
        const left = Math.max(0, box.left);
        const top = Math.max(0, box.top);
        const right = Math.min(innerWidth, box.right);
        const bottom = Math.min(innerHeight, box.bottom);
        if (right - left >= 1 && bottom - top >= 1) runs.push({ text, large: isLarge, left, top, right, bottom });
      }
    }
    return runs;
  }, LARGE);
}

// Makes every text in the screen root transparent, or shows it again; text
// painted with its background (the logo) loses that background too.
function setTextHidden(page, hidden) {
  return page.evaluate((hide) => {
    for (const element of document.querySelectorAll('#ui, #ui *')) {
      const paintsText = getComputedStyle(element).backgroundClip === 'text';
      const properties = ['color', '-webkit-text-fill-color', ...(paintsText || !hide ? ['background-image'] : [])];
      for (const property of properties) {
        if (!hide) element.style.removeProperty(property);
        else element.style.setProperty(property, property === 'background-image' ? 'none' : 'transparent', 'important');
      }
    }
  }, hidden);
}

// Gives a blank reading page `pixelsOf(png)`: the pixels of a screenshot
// (Base64 PNG), for the measuring functions that run there.
export function installPixelReading(reader) {
  return reader.evaluate(() => {
    window.pixelsOf = async (png) => {
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
  });
}

// Runs in a blank page of its own: for each run of text, the colour of its
// strokes (the pixel that differs most from the same pixel without text)
// against the background pixel behind the run that is closest to it.
async function contrastOfRuns({ shown, bare, runs, ratio }) {
  const { pixelsOf } = window;
  const channel = (value) => {
    const c = value / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  const luminance = (data, at) =>
    0.2126 * channel(data[at]) + 0.7152 * channel(data[at + 1]) + 0.0722 * channel(data[at + 2]);
  const contrast = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);

  const withText = await pixelsOf(shown);
  const withoutText = await pixelsOf(bare);
  return runs.map((run) => {
    const offsets = [];
    for (let y = Math.ceil(run.top * ratio); y < Math.floor(run.bottom * ratio); ++y)
      for (let x = Math.ceil(run.left * ratio); x < Math.floor(run.right * ratio); ++x)
        offsets.push((y * withText.width + x) * 4);
    let stroke = luminance(withText.data, offsets[0]);
    let strongest = 0;
    for (const at of offsets) {
      const difference = contrast(luminance(withText.data, at), luminance(withoutText.data, at));
      if (difference > strongest) [strongest, stroke] = [difference, luminance(withText.data, at)];
    }
    let weakest = Infinity;
    for (const at of offsets) weakest = Math.min(weakest, contrast(stroke, luminance(withoutText.data, at)));
    return { text: run.text, large: run.large, contrast: Math.round(weakest * 100) / 100 };
  });
}

// The contrast of every text of the shown screen, scrolled through whole;
// `reader` is a blank page of the same context, and `ratio` the device
// pixel ratio the page is shown at.
export async function screenContrasts(page, reader, ratio) {
  await installPixelReading(reader);
  const measured = [];
  const height = await page.evaluate(() => document.getElementById('ui').clientHeight);
  for (let top = 0; ; top += height) {
    const scrolled = await page.evaluate((to) => {
      const root = document.getElementById('ui');
      root.scrollTop = to;
      return { at: root.scrollTop, end: root.scrollHeight };
    }, top);
    const runs = await visibleTextRuns(page);
    const shown = (await page.screenshot()).toString('base64');
    await setTextHidden(page, true);
    const bare = (await page.screenshot()).toString('base64');
    await setTextHidden(page, false);
    measured.push(...(await reader.evaluate(contrastOfRuns, { shown, bare, runs, ratio })));
    if (scrolled.at + height >= scrolled.end) return measured;
  }
}

// The measured texts below the contrast their size needs.
export const faintTexts = (measured) =>
  measured.filter((run) => run.contrast < (run.large ? MIN_LARGE_CONTRAST : MIN_CONTRAST));
