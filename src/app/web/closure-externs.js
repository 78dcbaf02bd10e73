// Names the glue's optimizer must keep as they are: the browser's local storage, which the store's
// JavaScript reads, and what the page (shell.js, not optimized with the glue) and the game hand each
// other on Module: the page's hooks, the unpacked files, and the sound's state that the page reports.
/** @type {Storage} */
var localStorage;

/** @const */
var SharkPageNames = {};
SharkPageNames.sharkFirstFrame;
SharkPageNames.sharkFail;
SharkPageNames.sharkSafeInsets;
SharkPageNames.sharkAudio;
SharkPageNames.sharkFiles;
SharkPageNames.context;
SharkPageNames.kind;
SharkPageNames.played;
