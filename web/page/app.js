'use strict';
// Wires the form to the core: every text shown or spoken comes from the core's functions, called with the
// slider positions and the decimal separator of the reader's language.
(function () {
    const result = document.getElementById('result');
    // A script that did not arrive is named already (index.html).
    if ('failed' in result.dataset) return;

    if (typeof WebAssembly !== 'object') {
        result.textContent = 'The calculator needs WebAssembly, which this browser does not offer or has turned off.';
        return;
    }
    if (typeof bindHalvrinCore !== 'function') {
        result.textContent = 'The calculator\u2019s script binding.js could not be loaded.';
        return;
    }

    // What is typed with the keys the windows know: Page Up and Page Down move by 2, as the windows' sliders do
    // (a range input would move by a tenth of its span).
    const kPageStep = 2;
    // A held key moves the slider many times a second; the result is heard once it stays put this long.
    const kSettleMs = 700;
    // The address follows sooner, so that the two never come together: Orca drops a text change that comes
    // within a tenth of a second of another from the same browser (the address bar's), and a status region
    // is not exempt.
    const kAddressMs = 300;

    function start(core) {
        const thickness = document.getElementById('thickness');
        const width = document.getElementById('width');
        const length = document.getElementById('length');
        const widthText = document.getElementById('width-text');
        const lengthText = document.getElementById('length-text');
        const announcer = document.getElementById('announcer');
        const form = document.getElementById('calculator');
        const notice = document.getElementById('notice');
        const separator = halvrinSeparator();
        const curve = document.getElementById('curve');
        const dot = document.getElementById('dot');
        const plotEnds = [document.getElementById('plot-first'), document.getElementById('plot-last')];
        const plotSpoken = document.getElementById('plot-spoken');
        const current = document.getElementById('current');
        const rise = document.getElementById('rise');
        const heatingLines = document.getElementById('heating-lines');
        // The command line's options, the address's names and the ids of the fields.
        const heatingFields = [['current', current], ['rise', rise]];

        const view = halvrinView(core);
        // The command line's --weight is in ounces: the number each list text starts with. The entries are the
        // core's, written into the page when it was built; they are never written again (index.html says why).
        const ounces = [...thickness.options].map((option) => parseInt(option.textContent, 10));
        width.min = String(core.widthFirst());
        width.max = String(core.widthLast());
        length.min = String(core.lengthFirst());
        length.max = String(core.lengthLast());

        restoreFromAddress(core, width, length, thickness, ounces, notice, heatingFields, separator);

        const state = () => [thickness.selectedIndex, Number(width.value), Number(length.value)];

        // A text is written only where it changes: the start-up state is in the page already.
        const put = (element, text) => {
            if (element.textContent !== text) element.textContent = text;
        };
        let drawn = '';
        function show() {
            const [row, w, l] = state();
            put(widthText, view.widthText(w, separator));
            put(lengthText, view.lengthText(l));
            width.setAttribute('aria-valuetext', view.widthSpoken(w, separator));
            length.setAttribute('aria-valuetext', view.lengthSpoken(l));
            put(result, view.result(row, w, l, separator));
            if (drawn !== `${row} ${l}`) {
                drawn = `${row} ${l}`;
                const d = view.curve(row, l);
                if (curve.getAttribute('d') !== d) curve.setAttribute('d', d);
            }
            const [x, y] = view.dot(row, w, l);
            dot.setAttribute('cx', x);
            dot.setAttribute('cy', y);
            view.plotEnds(row, l, separator).forEach((text, i) => put(plotEnds[i], text));
            put(plotSpoken, view.plotSpoken(row, w, l, separator));
            showHeating();
        }

        // The current and the allowed rise, answered by the command line's own code (cli.wasm) for the
        // sliders' trace: its lines after the resistance, which the result line shows already, or its
        // refusal beside the field it names. Fetched the first time a field holds a value.
        let cli = null;
        let cliFailed = '';
        // A field's text as the command line takes it: the reader's decimal comma as a point.
        const asGiven = (field) => separator === '.' ? field.value.trim() : field.value.trim().replaceAll(separator, '.');
        const heatingAsked = () => heatingFields.filter(([, field]) => field.value.trim() !== '')
            .flatMap(([name, field]) => [`--${name}`, asGiven(field)]);
        // {lines} or {problem, name}; null where nothing is asked or the command line's code is not there yet.
        function heatingAnswer() {
            const asked = heatingAsked();
            if (asked.length === 0 || cli === null) return null;
            const [row, w, l] = state();
            const said = cli.ask(['--weight', String(ounces[row]), '--width', String(w), '--length', String(l), ...asked], separator);
            if (said.status === 0) return {lines: said.out.trimEnd().split('\n').slice(1)};
            const problem = said.error.replace(/^halvrin: /, '').trimEnd();
            return {problem, name: /^--(\w+)/.exec(problem)?.[1]};
        }
        function showHeating() {
            if (heatingAsked().length > 0 && cli === null && !cliFailed) {
                startCli();
                return;
            }
            const said = heatingAnswer();
            // A refusal that names no field (a figure too small to show) is said where the lines would be.
            const unnamed = said?.problem !== undefined && !heatingFields.some(([name]) => name === said.name);
            put(heatingLines, cliFailed && heatingAsked().length > 0 ? cliFailed
                : said?.lines ? said.lines.join('\n') : unnamed ? said.problem : '');
            for (const [name, field] of heatingFields) {
                const here = said?.problem !== undefined && said.name === name;
                halvrinShowProblem(field, document.getElementById(`${name}-problem`), here, said?.problem);
            }
            document.documentElement.classList.remove('heating-waits');
        }
        // The heating in words, as the status line says it: the refusal, or the lines; empty where nothing is
        // asked.
        function heatingSpoken() {
            if (cliFailed) return heatingAsked().length > 0 ? cliFailed : '';
            const said = heatingAnswer();
            return said === null ? '' : said.lines ? cli.spoken(said.lines.join('\n')) : said.problem;
        }
        let heatingToSay = false;
        function startCli() {
            if ('loading' in heatingLines.dataset) return;
            heatingLines.dataset.loading = '';
            halvrinCli().then((bound) => {
                cli = bound;
            }, (error) => {
                cliFailed = error.message;
            }).then(() => {
                showHeating();
                // What was typed while it came is said now that it can be.
                if (heatingToSay) settleLater(sayHeating);
            });
        }

        // One polite region, in the page from the start (regions added later go unheard), given the spoken
        // line once the value settles; a line just heard is not said again. The address follows once the
        // value rests, not on every step: a browser limits how often a page may replace it (Safari refuses
        // beyond 100 times in 30 seconds, a held key's worth), and each replacement costs the key's frame a
        // trip to the browser.
        let settle = 0;
        let addressing = 0;
        let lastHeard = '';
        // What a slider's change says: the resistance, and the heating where a field asks for it.
        function sayResistance() {
            const [row, w, l] = state();
            const heating = heatingSpoken();
            return core.spokenResistance(row, w, l, separator) + (heating ? `; ${heating}` : '');
        }
        function sayHeating() {
            heatingToSay = cli === null && !cliFailed;
            return heatingToSay ? '' : heatingSpoken();
        }
        function settleLater(say) {
            clearTimeout(addressing);
            addressing = setTimeout(() => keepInAddress(thickness, width, length, ounces, heatingFields, asGiven), kAddressMs);
            clearTimeout(settle);
            settle = setTimeout(() => {
                const line = say();
                if (line === '' || line === lastHeard) return;
                lastHeard = line;
                announcer.textContent = line;
            }, kSettleMs);
        }

        function changed() {
            show();
            settleLater(sayResistance);
        }

        for (const slider of [width, length]) {
            slider.addEventListener('keydown', (event) => {
                if (event.key !== 'PageUp' && event.key !== 'PageDown') return;
                event.preventDefault();
                const step = event.key === 'PageUp' ? kPageStep : -kPageStep;
                const moved = Math.min(Number(slider.max), Math.max(Number(slider.min), Number(slider.value) + step));
                slider.value = String(moved);
                changed();
            });
        }
        for (const control of [thickness, width, length]) {
            control.addEventListener('input', changed);
            control.disabled = false;
        }
        for (const [, field] of heatingFields) {
            field.addEventListener('input', () => {
                showHeating();
                settleLater(sayHeating);
            });
            field.disabled = false;
        }
        // The heating form answers as it is typed; Enter has nothing more to send.
        document.getElementById('heating').addEventListener('submit', (event) => event.preventDefault());
        show();
        form.classList.remove('unready');
        // Offline after the first visit (sw.js); without it the page still works while the network does.
        // Once the core runs, so that the offline copy's fetches do not compete with it, and what the page
        // has fetched is there for the copy to take (sw.js).
        if ('serviceWorker' in navigator && location.protocol !== 'file:') {
            navigator.serviceWorker.register('sw.js').catch(() => {});
        }
    }

    // ?weight=2&width=40&length=50, the command line's names; a value the controls cannot take is brought
    // into their range, and the page says so. A name given more than once is taken at its last value, as the
    // command line takes an option given twice, and named. Values are quoted as the command line quotes
    // them: an address may hold anything, at any length.
    function restoreFromAddress(core, width, length, thickness, ounces, notice, heatingFields, separator) {
        const query = new URLSearchParams(location.search);
        const said = [];
        const last = (name) => query.getAll(name).at(-1);
        for (const name of ['weight', 'width', 'length', 'current', 'rise']) {
            const values = query.getAll(name);
            if (values.length > 1) {
                said.push(`The address gives ${name} ${values.length} times (${values.slice(0, 3).map(core.quoted).join(', ')}` +
                    `${values.length > 3 ? ', \u2026' : ''}); the page takes the last, as the command line does.`);
            }
        }
        for (const [name, slider, unit] of [['width', width, 'mil'], ['length', length, 'mm']]) {
            if (!query.has(name)) continue;
            const asked = Number(last(name));
            const first = Number(slider.min);
            const most = Number(slider.max);
            const taken = !Number.isNaN(asked) ? Math.min(most, Math.max(first, Math.round(asked))) : Number(slider.value);
            slider.value = String(taken);
            if (taken !== asked) {
                said.push(`The address asked for ${name} ${core.quoted(last(name))}; the slider goes from ${first} to ${most} ${unit}, so it shows ${taken} ${unit}.`);
            }
        }
        if (query.has('weight')) {
            // The page's own script has picked a weight the list has; only what it could not take is said.
            const row = ounces.indexOf(Number(last('weight')));
            if (row < 0) {
                said.push(`The address asked for weight ${core.quoted(last('weight'))}; the weights are ${ounces.join(', ')} ounce, so it shows ${ounces[0]} ounce.`);
            }
        }
        // The current and rise as the command line takes them, shown as the reader writes a decimal; what the
        // command line refuses is said beside its field.
        for (const [name, field] of heatingFields) {
            if (query.has(name)) field.value = separator === '.' ? last(name) : last(name).replaceAll('.', separator);
        }
        if (said.length > 0) {
            notice.textContent = said.join(' ');
            notice.hidden = false;
        }
    }

    // Replaced, never pushed: moving a slider is no page to go back to.
    function keepInAddress(thickness, width, length, ounces, heatingFields, asGiven) {
        const query = new URLSearchParams(location.search);
        query.set('weight', String(ounces[thickness.selectedIndex]));
        query.set('width', width.value);
        query.set('length', length.value);
        // In the command line's form (a point), so that an address means the same in every language.
        for (const [name, field] of heatingFields) {
            if (field.value.trim() === '') query.delete(name);
            else query.set(name, asGiven(field));
        }
        history.replaceState(null, '', `${location.pathname}?${query}${location.hash}`);
    }

    // The "any value" section's script, only when it is first opened: most visitors never open it. It asks the
    // command line's code (halvrinCli), which comes then too.
    const any = document.getElementById('any');
    any.addEventListener('toggle', () => {
        if (any.open && !('loading' in any.dataset)) {
            any.dataset.loading = '';
            halvrinLoad('any.js').catch(() => {
                document.getElementById('any-answer').textContent = 'This section\u2019s script (any.js) could not be loaded.';
            });
        }
    });

    // The core's script runs in a task of its own, not in the one that ends the parse and lays the page out:
    // on a phone's CPU the two together block for longer than a frame may. It is fetched from the start
    // (index.html preloads it).
    self.halvrinCore = halvrinModule('core', 'createHalvrinCore', bindHalvrinCore);
    // Whatever goes wrong on the way, the result area says so: a page that only waits tells nobody anything.
    self.halvrinCore.then(start).catch((error) => {
        document.getElementById('calculator').classList.add('unready');
        document.documentElement.classList.remove('heating-waits');
        result.textContent = error.message.startsWith('The calculator') ? error.message
            : `The calculator could not start in this browser (${error.name}: ${error.message}).`;
    });
})();
