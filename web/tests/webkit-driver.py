#!/usr/bin/python3
"""WebKitGTK for the page's tests: one MiniBrowser, driven through WebKitWebDriver by python3-selenium, taking
commands from the node tests one JSON line at a time on standard input and answering each on standard output.

The browser's languages are those of this process's locale (LANG, LC_ALL), so the tests start one of these for
each language they read the page in. It needs a display (tests/support/session.sh gives one)."""

import glob
import inspect
import json
import os
import shutil
import sys

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# The names the tests use for keys (the DOM's KeyboardEvent.key) and WebDriver's for the same key.
KEYS = {
    'ArrowLeft': Keys.ARROW_LEFT, 'ArrowRight': Keys.ARROW_RIGHT, 'ArrowUp': Keys.ARROW_UP,
    'ArrowDown': Keys.ARROW_DOWN, 'PageUp': Keys.PAGE_UP, 'PageDown': Keys.PAGE_DOWN, 'Home': Keys.HOME,
    'End': Keys.END, 'Tab': Keys.TAB, 'Enter': Keys.ENTER, 'Backspace': Keys.BACKSPACE,
}


def start():
    options = webdriver.WebKitGTKOptions()
    # Debian's MiniBrowser sits in the library's multiarch folder, which names the architecture.
    browsers = glob.glob('/usr/lib/*/webkit2gtk-4.1/MiniBrowser')
    options.binary_location = os.environ.get('HALVRIN_MINIBROWSER') or (browsers or ['MiniBrowser'])[0]
    options.add_argument('--automation')
    # The driver's path given outright: a later selenium would otherwise ask Selenium Manager, which goes
    # looking online. Debian 12's (4.8) takes it as an argument, Debian 13's (4.24) in a Service.
    driver = shutil.which('WebKitWebDriver') or '/usr/bin/WebKitWebDriver'
    if 'service' in inspect.signature(webdriver.WebKitGTK).parameters:
        return webdriver.WebKitGTK(options=options, service=webdriver.WebKitGTKService(executable_path=driver))
    return webdriver.WebKitGTK(options=options, executable_path=driver)


def run(driver, command):
    op = command['op']
    if op == 'get':
        driver.get(command['url'])
    elif op == 'script':
        return driver.execute_script(command['source'], *command.get('args', []))
    elif op == 'keys':
        ActionChains(driver).send_keys(*[KEYS.get(key, key) for key in command['keys']]).perform()
    elif op == 'click':
        driver.find_element(By.CSS_SELECTOR, command['selector']).click()
    elif op == 'shot':
        return driver.get_screenshot_as_base64()
    elif op == 'size':
        driver.set_window_size(command['width'], command['height'])
    else:
        raise ValueError(f'no such command: {op}')
    return None


def main():
    driver = start()
    try:
        answer = {'version': driver.capabilities.get('browserVersion')}
        print(json.dumps(answer), flush=True)
        for line in sys.stdin:
            command = json.loads(line)
            if command['op'] == 'quit':
                break
            try:
                answer = {'value': run(driver, command)}
            except Exception as error:  # told to the test, which fails with it; the browser stays usable
                answer = {'error': f'{type(error).__name__}: {error}'}
            print(json.dumps(answer), flush=True)
    finally:
        driver.quit()


if __name__ == '__main__':
    main()
