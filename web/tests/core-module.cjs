// The page's modules under node, with the same cwrap calls the page makes.
const fs = require('node:fs');
const path = require('node:path');
const {bindHalvrinCore, bindHalvrinCli} = require('../page/binding.js');

// The 3.1.6 loader fetches its wasm under node 18 and later and fails on a file path: hand it the bytes.
async function loadModule(folder, name, bind) {
    const factory = require(path.resolve(folder, `${name}.js`));
    return bind(await factory({wasmBinary: fs.readFileSync(path.resolve(folder, `${name}.wasm`))}));
}

// The core's functions (core.wasm), and with `cli` the command line's (cli.wasm) beside them.
async function loadCore(folder, {cli = true} = {}) {
    const core = await loadModule(folder, 'core', bindHalvrinCore);
    return cli ? {...core, ...await loadModule(folder, 'cli', bindHalvrinCli)} : core;
}

module.exports = {loadCore};
