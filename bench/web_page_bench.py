# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser page's solve time against quillmar-cli's on the same cases: each case is run
by the page (quillmar.solve, from the call to the log and summary shown) and by the command
line (the whole process, its log written to a pipe), interleaved, REPETITIONS times; prints
the medians and their ratio, and the ratio once the command line's start-up (the median time
of quillmar-cli --version) is taken off. A measurement, not a test.

usage: /usr/bin/python3 bench/web_page_bench.py PAGE_FOLDER QUILLMAR_CLI [REPETITIONS]
  e.g. /usr/bin/python3 bench/web_page_bench.py build/web/web/page build/src/cli/quillmar-cli 9"""
import statistics
import subprocess
import sys
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "web" / "tools"))
import serve  # noqa: E402

page, cli = sys.argv[1], sys.argv[2]
repetitions = int(sys.argv[3]) if len(sys.argv) > 3 else 15
shaft = {"diameter": "100", "length": "200", "nozzle": "5", "rpm": "100", "thickness": "0,5",
         "lang": "ru", "decimal-separator": ","}
# The workloads: the search alone (a thickness no angle reaches, 40,001 distances of 91 angles
# and a log of 30 lines), distances that accept beside ones that do not (133,000 lines), nearly
# every distance accepting (200,000 lines), and a million lines (999,563).
cases = {
    "shaft": shaft,
    "compute, h 0-20000": dict(shaft, thickness="100", **{"h-from": "0", "h-to": "20000"}),
    "mixed, h 0-20000": dict(shaft, **{"h-from": "0", "h-to": "20000"}),
    "log-heavy, h 0-20000": dict(shaft, thickness="0,3", **{"h-from": "0", "h-to": "20000"}),
    "1 M lines, h 0-100000": dict(shaft, thickness="0.1", lang="en", **{
        "decimal-separator": ".", "h-from": "0", "h-to": "100000"}),
}
server = serve.serve(page, 0)
threading.Thread(target=server.serve_forever, daemon=True).start()
options = webdriver.ChromeOptions()
for arg in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900"]:
    options.add_argument(arg)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
driver.set_script_timeout(300)
driver.get(f"http://127.0.0.1:{server.server_address[1]}/index.html")
driver.execute_async_script("quillmar.ready.then(arguments[0])")

def start_up():
    started = time.perf_counter()
    subprocess.run([cli, "--version"], stdout=subprocess.DEVNULL)
    return (time.perf_counter() - started) * 1000


start = statistics.median(start_up() for _ in range(repetitions))
print(f"quillmar-cli start-up: {start:.2f} ms")
print(f"{'case':30} {'page ms':>9} {'cli ms':>9} {'ratio':>6} {'ratio, no start-up':>19}")
ratios = []
for name, case in cases.items():
    page_times, cli_times = [], []
    args = [a for key, value in case.items() for a in (f"--{key}", value)]
    for _ in range(repetitions):
        page_times.append(driver.execute_async_script(
            "const done = arguments[1]; const t = performance.now();"
            "quillmar.solve(arguments[0]).then(() => done(performance.now() - t));", case))
        started = time.perf_counter()
        subprocess.run([cli, *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        cli_times.append((time.perf_counter() - started) * 1000)
    p, c = statistics.median(page_times), statistics.median(cli_times)
    ratios.append(p / c)
    print(f"{name:30} {p:9.2f} {c:9.2f} {p / c:6.2f} {p / max(c - start, 1e-3):19.2f}")
print(f"median ratio page / cli: {statistics.median(ratios):.2f}")
driver.quit()
server.shutdown()
