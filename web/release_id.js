// The release this script belongs to (linked in as --pre-js; the page's
// build writes the release's identity in place of the mark,
// web/stamp_release.py). The page starts the program only when this, the
// page's own release and the one vexoskel.wasm carries are the same.
Module['vexoRelease'] = '@VEXO_RELEASE@';
