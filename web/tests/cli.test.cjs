// The page's "any value" section answers as `halvrin` does: the same standard output, standard error and exit
// status, byte for byte, from the page's module under node and from the Linux program, for many thousands of
// questions, random and at the edges of what it reads, with "." and with ",".
const assert = require('node:assert/strict');
const {spawn} = require('node:child_process');
const {test} = require('node:test');
const {loadCore} = require('./core-module.cjs');
const {pageFolder} = require('./harness.cjs');
const {texts} = require('./texts.cjs');

const program = process.env.HALVRIN_PROGRAM;
const kQuestions = 10000;

// A small generator with a fixed seed: the same corpus on every run, so a failure can be run again.
function random(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const kEdges = ['0', '-0', '+5', ' 7 ', '1e400', '-1e400', '1e-400', '2e-324', '4e-324', '1e-310', 'inf', '-inf',
    'Infinity', 'nan', 'nan(1)', '1,5', '1.5,', '', ' ', '0x10', '.5', '5.', '.', '-', '1e', '1e+', '1e+5x',
    '00012.50e-1', '1.7976931348623157e308', '1.7976931348623159e308', '3.4028235e38', '3.4028236e38',
    '1.4e-45', '1e-45', '0.000001', '999999999999999999999999', '0.1234567890123456789012345', '1 2', 'abc',
    '-273.15', '-273.16', '-234.45', '-234.4', '-234.5', '20', '85', '1', '2', '3', '6', '9', '4', '2.0', '02'];
const kUnits = ['', '', '', 'mil', 'mm', 'um', '\u00b5m', 'in', 'oz', 'A', 'mA', 'C', '\u00b0C', 'K', 'x', 'MM',
    'Mil', ' mm', '  mil', 'mm ', 'm', '\u00b0F'];
const kOptions = ['--width', '--length', '--thickness', '--weight', '--current', '--temperature'];
// The units each option reads, so that most questions get an answer.
const kOwnUnits = {'--width': ['mil', 'mm', 'um', 'in'], '--length': ['mm', 'cm', 'm', 'um', 'mil', 'in'],
    '--thickness': ['mm', 'um', 'mil', 'in'], '--weight': ['oz'], '--current': ['A', 'mA'], '--temperature': ['C']};

function question(next) {
    const pick = (list) => list[Math.floor(next() * list.length)];
    const number = () => {
        const kind = next();
        if (kind < 0.15) return pick(kEdges);
        if (kind < 0.45) return String(Math.floor(next() * 300));
        if (kind < 0.75) return (next() * 200).toFixed(Math.floor(next() * 8));
        if (kind < 0.9) return `${(next() * 10).toFixed(3)}e${Math.floor(next() * 40) - 20}`;
        return String(next() * 10 ** (Math.floor(next() * 20) - 10));
    };
    const args = [];
    const count = Math.floor(next() * 5);
    for (let i = 0; i < count; ++i) {
        const option = pick(kOptions);
        const unit = next() < 0.5 ? pick(kOwnUnits[option]) : pick(kUnits);
        const value = `${number()}${unit}`;
        if (next() < 0.15) args.push(`${option}=${value}`);
        else args.push(option, value);
    }
    if (next() < 0.25) args.push('--json');
    const oddity = next();
    if (oddity < 0.01) args.push('--help');
    else if (oddity < 0.02) args.push('--version');
    else if (oddity < 0.03) args.push('--frobnicate');
    else if (oddity < 0.04) args.push(pick(kOptions));  // its value missing
    else if (oddity < 0.05) args.splice(Math.floor(next() * args.length), 0, '--');
    else if (oddity < 0.06) args.push('-w', '40');
    if (args.length === 0 || (args.length === 1 && args[0] === '--json')) args.push('--width', number());
    return args;
}

// Runs the program, two at a time (the machine's cores are shared).
function runAll(questions, locale) {
    const results = new Array(questions.length);
    let next = 0;
    const worker = async () => {
        while (next < questions.length) {
            const index = next++;
            results[index] = await new Promise((resolve, reject) => {
                const child = spawn(program, questions[index], {env: {LC_ALL: locale}});
                const out = [];
                const error = [];
                child.stdout.on('data', (chunk) => out.push(chunk));
                child.stderr.on('data', (chunk) => error.push(chunk));
                child.on('error', reject);
                child.on('close', (status) => resolve({status, out: Buffer.concat(out).toString('utf8'),
                    error: Buffer.concat(error).toString('utf8')}));
            });
        }
    };
    return Promise.all([worker(), worker()]).then(() => results);
}

for (const [separator, locale, share] of [['.', 'C.UTF-8', 0.8], [',', 'de_DE.UTF-8', 0.2]]) {
    test(`questions answered as the Linux program answers them, with "${separator}"`, {skip: !program && 'HALVRIN_PROGRAM not set'}, async (t) => {
        const core = await loadCore(pageFolder);
        const next = random(separator === '.' ? 20261217 : 1217);
        const questions = [];
        const answers = [];
        const wanted = Math.ceil(kQuestions * share);
        while (questions.length < wanted) {
            const args = question(next);
            const answer = core.ask(args, separator);
            if (answer.status === -1) continue;  // the window or standard input: not the page's to answer
            questions.push(args);
            answers.push(answer);
        }
        const expected = await runAll(questions, locale);
        let answered = 0;
        for (let i = 0; i < questions.length; ++i) {
            assert.deepEqual(answers[i], expected[i], JSON.stringify(questions[i]));
            if (expected[i].status === 0) ++answered;
        }
        t.diagnostic(`${questions.length} questions, ${answered} answered, ${questions.length - answered} refused`);
        // A corpus of refusals alone would prove little.
        assert.ok(answered > questions.length / 4 && answered < questions.length * 3 / 4, String(answered));
    });
}

// The table of texts every suite expects: each answer and refusal from the page's module, whatever the
// Linux program happens to say.
test('the shared table\'s answers and refusals', async () => {
    const core = await loadCore(pageFolder);
    for (const [name, row] of Object.entries(texts.answers)) {
        const out = `${row.json ?? row.lines.join('\n')}\n`;
        assert.deepEqual(core.ask(row.args, row.separator ?? '.'), {status: 0, out, error: ''}, `answer ${name}`);
    }
    for (const [name, row] of Object.entries(texts.refusals)) {
        // A batch reads standard input, which no page has; its refusals of arguments are still the page's.
        assert.deepEqual(core.ask(row.args, '.'), {status: 2, out: '', error: `halvrin: ${row.error}\n`}, `refusal ${name}`);
    }
});
