// Headless Chromium for the browser build's tests and benchmark: Debian's
// /usr/bin/chromium driven by playwright-core, WebGL on SwiftShader, no
// network besides 127.0.0.1, a fresh profile every launch.
//
// Usage: const browser = await launchChromium();
//        const page = await browser.newPage({ viewport: { width, height } });
//        ... await browser.close();
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.VEXO_CHROMIUM ?? '/usr/bin/chromium';

export function launchChromium() {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--no-sandbox',                 // running as root
      '--disable-gpu',
      '--enable-unsafe-swiftshader',  // WebGL on the CPU, with no GPU
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}
