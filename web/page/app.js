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

        const view = halvrinView(core);
        // The command line's --weight is in ounces: the number each list text starts with. The entries are the
        // core's, written into the page when it was built; they are never written again (index.html says why).
        const ounces = [...thickness.options].map((option) => parseInt(option.textContent, 10));
        width.min = String(core.widthFirst());
        width.max = String(core.widthLast());
        length.min = String(core.lengthFirst());
        length.max = String(core.lengthLast());

        restoreFromAddress(core, width, length, thickness, ounces, notice);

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
        }

        // One polite region, in the page from the start (regions added later go unheard), given the spoken
        // line once the value settles; a line just heard is not said again. The address follows once the
        // value rests, not on every step: a browser limits how often a page may replace it (Safari refuses
        // beyond 100 times in 30 seconds, a held key's worth), and each replacement costs the key's frame a
        // trip to the browser.
        let settle = 0;
        let addressing = 0;
        let lastHeard = '';
        function settleLater() {
            clearTimeout(addressing);
            addressing = setTimeout(() => keepInAddress(thickness, width, length, ounces), kAddressMs);
            clearTimeout(settle);
            settle = setTimeout(() => {
                const [row, w, l] = state();
                const line = core.spokenResistance(row, w, l, separator);
                if (line === lastHeard) return;
                lastHeard = line;
                announcer.textContent = line;
            }, kSettleMs);
        }

        function changed() {
            show();
            settleLater();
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
        show();
        form.classList.remove('unready');
    }

    // ?weight=2&width=40&length=50, the command line's names; a value the controls cannot take is brought
    // into their range, and the page says so. A name given more than once is taken at its last value, as the
    // command line takes an option given twice, and named. Values are quoted as the command line quotes
    // them: an address may hold anything, at any length.
    function restoreFromAddress(core, width, length, thickness, ounces, notice) {
        const query = new URLSearchParams(location.search);
        const said = [];
        const last = (name) => query.getAll(name).at(-1);
        for (const name of ['weight', 'width', 'length']) {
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
        if (said.length > 0) {
            notice.textContent = said.join(' ');
            notice.hidden = false;
        }
    }

    // Replaced, never pushed: moving a slider is no page to go back to.
    function keepInAddress(thickness, width, length, ounces) {
        const query = new URLSearchParams(location.search);
        query.set('weight', String(ounces[thickness.selectedIndex]));
        query.set('width', width.value);
        query.set('length', length.value);
        history.replaceState(null, '', `${location.pathname}?${query}${location.hash}`);
    }

    // Offline after the first visit (sw.js); without it the page still works while the network does.
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
        navigator.serviceWorker.register('sw.js').catch(() => {});
    }

    // The "any value" section's script, only when it is first opened: most visitors never open it. It asks the
    // same core (self.halvrinCore).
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
    const or = (sentence) => () => {
        throw new Error(sentence);
    };
    const coreScript = halvrinLoad('core.js').then(() => {
        if (typeof createHalvrinCore !== 'function') throw new Error();
    }).catch(or('The calculator\u2019s core (core.js) could not be loaded.'));
    self.halvrinCore = coreScript.then(() => halvrinWasm().then(createHalvrinCore).then(bindHalvrinCore)
        .catch(or('The calculator\u2019s core (core.wasm) could not be loaded.')));
    // Whatever goes wrong on the way, the result area says so: a page that only waits tells nobody anything.
    self.halvrinCore.then(start).catch((error) => {
        document.getElementById('calculator').classList.add('unready');
        result.textContent = error.message.startsWith('The calculator') ? error.message
            : `The calculator could not start in this browser (${error.name}: ${error.message}).`;
    });
})();
