'use strict';
// The core's functions as the page calls them, with their argument types: one list, which the page and the
// tests under node both take, so the tests call the core exactly as the page does.
function bindHalvrinCore(module) {
    const text = (name, ...args) => module.cwrap(name, 'string', args);
    const number = (name) => module.cwrap(name, 'number', []);
    return {
        thicknessCount: number('ThicknessCount'),
        thicknessText: text('ThicknessText', 'number'),
        widthFirst: number('WidthFirst'),
        widthLast: number('WidthLast'),
        lengthFirst: number('LengthFirst'),
        lengthLast: number('LengthLast'),
        widthText: text('WidthText', 'number', 'string'),
        lengthText: text('LengthText', 'number'),
        resistanceLine: text('ResistanceLine', 'number', 'number', 'number', 'string'),
        resistanceOhm: module.cwrap('ResistanceOhm', 'number', ['number', 'number', 'number']),
        spokenWidth: text('SpokenWidth', 'number', 'string'),
        spokenLength: text('SpokenLength', 'number'),
        spokenResistance: text('SpokenResistance', 'number', 'number', 'number', 'string'),
    };
}

if (typeof module === 'object' && module.exports) module.exports = {bindHalvrinCore};
