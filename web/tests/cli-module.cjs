// The page's second module, the command line's, under node, called exactly as the page calls it
// (web/page/binding.js).
const fs = require('node:fs');
const path = require('node:path');
const {bindHalvrinCli} = require('../page/binding.js');

async function loadCli(folder) {
    const createHalvrinCli = require(path.resolve(folder, 'cli.js'));
    const module = await createHalvrinCli({wasmBinary: fs.readFileSync(path.resolve(folder, 'cli.wasm'))});
    return bindHalvrinCli(module);
}

module.exports = {loadCli};
