// The page's module under node, with the same cwrap calls the page makes.
const fs = require('node:fs');
const path = require('node:path');
const {bindHalvrinCore} = require('../page/binding.js');

// The 3.1.6 loader fetches its wasm under node 18 and later and fails on a file path: hand it the bytes.
async function loadCore(folder) {
    const createHalvrinCore = require(path.resolve(folder, 'core.js'));
    const module = await createHalvrinCore({wasmBinary: fs.readFileSync(path.resolve(folder, 'core.wasm'))});
    return bindHalvrinCore(module);
}

module.exports = {loadCore};
