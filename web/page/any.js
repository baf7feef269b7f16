'use strict';
// The "any value" section: the fields become the arguments a person would type after `halvrin`, and the
// command line's own code (cli.wasm, fetched when the section first opens) answers them; its answer is shown as it would print it, and a refusal
// beside the field it names, in its words.
(function () {
    const form = document.getElementById('any-form');
    const answer = document.getElementById('any-answer');
    const button = form.querySelector('button');
    const names = ['weight', 'thickness', 'width', 'length', 'current', 'rise', 'temperature'];
    // By id: form.elements.length is the number of controls, not the length field.
    const fieldOf = (name) => document.getElementById(`any-${name}`);
    const separator = halvrinSeparator();

    function start(core) {
        form.addEventListener('submit', (event) => {
            event.preventDefault();
            const args = [];
            for (const name of names) {
                const value = fieldOf(name).value;
                if (value.trim() !== '') args.push(`--${name}`, value);
            }
            if (args.length === 0) args.push('--width', '20');
            const said = core.ask(args, separator);
            // A refusal names its option first ("--width: ..."): said beside that field.
            const line = said.error.replace(/^halvrin: /, '').trimEnd();
            const named = /^--(\w+)/.exec(line);
            for (const name of names) {
                const here = said.status !== 0 && named !== null && named[1] === name;
                halvrinShowProblem(fieldOf(name), document.getElementById(`any-${name}-problem`), here, line);
            }
            answer.textContent = said.status === 0 ? said.out.trimEnd() : named ? `Not answered: ${line}` : line;
            if (named && said.status !== 0) fieldOf(named[1]).focus();
        });
        button.disabled = false;
        answer.textContent = '';
    }

    answer.textContent = 'Loading\u2026';
    halvrinCli().then(start, (error) => {
        answer.textContent = error.message;
    });
})();
