# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in a real headless Chromium, served on 127.0.0.1, against quillmar-cli: the same
log, summary, report and set files for the same input; Cancel of a long run; the graph.

usage: python3 page_test.py PAGE_FOLDER QUILLMAR_CLI [unittest options, e.g. -k cancel]"""
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tools"))
import serve  # noqa: E402

# axe-core, installed from the npm registry by scripts/install-deps.sh as its lockfile pins it.
AXE = Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"
PAGE = Path(sys.argv[1]) if __name__ == "__main__" else None
CLI = sys.argv[2] if __name__ == "__main__" else None
# The page's and the command line's clock both read this local time, so that the date lines
# of their logs agree.
STAMP = "2026-12-15 09:05:00"
FIXED_DATE = """(() => {
  const Real = Date;
  const fixed = new Real(2026, 11, 15, 9, 5, 0).getTime();
  class Fixed extends Real {
    constructor(...a) { super(...(a.length ? a : [fixed])); }
    static now() { return fixed; }
  }
  self.Date = Fixed;
})();"""

SHAFT = {"diameter": "100", "length": "200", "nozzle": "5", "rpm": "100", "thickness": "0,5"}
# From the core's and the command line's own tests: both languages and separators, a typed
# velocity, other ranges, a conversion failure, an arithmetic fault, nothing accepted.
CASES = [
    ("shaft ru ,", SHAFT, "ru", ","),
    ("shaft en .", dict(SHAFT, thickness="0.5"), "en", "."),
    ("typed velocity, narrow ranges", dict(SHAFT, velocity="3,5", **{"h-from": "80",
     "h-to": "90", "alpha-from": "10", "alpha-to": "60"}), "en", ","),
    ("material row 5", dict(SHAFT, material="5", rpm="250"), "ru", "."),
    ("conversion failure", dict(SHAFT, nozzle="abc"), "ru", ","),
    ("rotation speed 0", dict(SHAFT, rpm="0"), "en", "."),
    ("nothing accepted", dict(SHAFT, **{"alpha-from": "90"}), "ru", ","),
]


def cli(args, check_status=None):
    env = dict(os.environ, FAKETIME_DONT_FAKE_MONOTONIC="1")
    result = subprocess.run(["faketime", STAMP, CLI, *args], capture_output=True, env=env)
    if check_status is not None and result.returncode != check_status:
        raise AssertionError(f"quillmar-cli {args}: {result.returncode} {result.stderr!r}")
    return result


def cli_args(fields, lang, sep):
    args = ["--lang", lang, "--decimal-separator", sep]
    for key, value in fields.items():
        args += [f"--{key}", value]
    return args


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve.serve(str(PAGE), 0)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/index.html"
        cls.downloads = Path(tempfile.mkdtemp(prefix="quillmar-page-"))
        options = webdriver.ChromeOptions()
        for arg in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900",
                    "--disable-dev-shm-usage"]:
            options.add_argument(arg)
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.set_script_timeout(120)
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": FIXED_DATE})
        cls.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": str(cls.downloads)})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def setUp(self):
        self.driver.get(self.url)
        self.script("await quillmar.ready;")

    def script(self, body, *args):
        """Runs an async function body in the page and returns its value."""
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"(async (...args) => {{ {body} }})(...Array.from(arguments).slice(0, -1))"
            ".then(done, (e) => done({thrown: String(e)}));", *args)

    def fill(self, fields, lang, sep):
        self.script("const [lang, sep] = args;"
                    "for (const [id, v] of [['lang', lang], ['decimal-separator', sep]]) {"
                    "  document.getElementById(id).value = v;"
                    "  document.getElementById(id).dispatchEvent(new Event('change')); }", lang,
                    sep)
        for field in ["diameter", "length", "nozzle", "rpm", "thickness", "h-from", "h-to",
                      "alpha-from", "alpha-to", "velocity"]:
            element = self.driver.find_element(By.ID, field)
            element.clear()
            defaults = {"h-from": "75", "h-to": "150", "alpha-from": "0", "alpha-to": "90"}
            element.send_keys(fields.get(field, defaults.get(field, "")))
        self.script("document.getElementById('material').value = args[0];",
                    fields.get("material", "0"))

    def wait_idle(self, timeout=60):
        end = time.monotonic() + timeout
        while self.driver.execute_script("return document.body.classList.contains('busy')"):
            self.assertLess(time.monotonic(), end, "the page stayed busy")
            time.sleep(0.02)

    def downloaded(self, button, name):
        target = self.downloads / name
        target.unlink(missing_ok=True)
        self.driver.find_element(By.ID, button).click()
        end = time.monotonic() + 20
        while not target.exists() or (self.downloads / (name + ".crdownload")).exists():
            self.assertLess(time.monotonic(), end, f"{name} was not downloaded")
            time.sleep(0.05)
        time.sleep(0.1)
        return target.read_bytes()

    def test_log_summary_and_report_match_the_command_line(self):
        for name, fields, lang, sep in CASES:
            with self.subTest(name):
                self.setUp()
                self.fill(fields, lang, sep)
                # Enter in a field solves, as the Solve button does.
                self.driver.find_element(By.ID, "rpm").send_keys("\n")
                self.wait_idle()
                report = self.downloads / "cli-report.txt"
                report.unlink(missing_ok=True)
                expected = cli(cli_args(fields, lang, sep) + ["--report", str(report)])
                log = self.script("return quillmar.log();")
                self.assertEqual(log.encode(), expected.stdout)
                error = self.driver.find_element(By.ID, "error").text
                self.assertEqual(error, expected.stderr.decode().strip())
                summary = self.script("return quillmar.summary();")
                if expected.returncode in (0, 3):
                    self.assertEqual(len(summary), 6)
                    # The rows are the log's optimum section, key and value apart.
                    tail = expected.stdout.decode().splitlines()[-6:]
                    joints = [": ", " = ", " = ", " = ", " = ", ": "]
                    self.assertEqual([r["key"] + j + r["value"] for r, j in zip(summary, joints)],
                                     tail)
                    self.driver.find_element(By.ID, "add").click()
                    self.script("await new Promise(r => setTimeout(r, 50));")
                    self.assertEqual(self.downloaded("download-report", "Report.txt"),
                                     report.read_bytes())
                else:
                    self.assertEqual(summary, [])
                    self.assertFalse(report.exists())
        # The scripts' way gives the same.
        fields, lang, sep = CASES[1][1:]
        result = self.script("return await quillmar.solve(args[0]);",
                             dict(fields, lang=lang, **{"decimal-separator": sep}))
        self.assertEqual(result["log"].encode(), cli(cli_args(fields, lang, sep)).stdout)
        self.assertIsNone(result["error"])
        self.assertEqual(result["best"]["alpha"], 84)

    def test_set_files_pass_between_page_and_command_line(self):
        work = Path(tempfile.mkdtemp(prefix="quillmar-set-"))
        # The page's set file opens in quillmar-cli and gives the page's report.
        self.fill(SHAFT, "ru", ",")
        self.driver.find_element(By.ID, "solve").click()
        self.wait_idle()
        self.driver.find_element(By.ID, "add").click()
        self.script("await quillmar.series();")  # rpm 50 to 150 by 10: eleven more runs
        self.assertEqual(self.driver.find_element(By.ID, "set-count").text, "12")
        page_set = self.downloaded("download-set", "Set.quillmar")
        page_report = self.downloaded("download-report", "Report.txt")
        page_csv = self.downloaded("download-csv", "Set.csv")
        (work / "page.quillmar").write_bytes(page_set)
        cli(["--open", str(work / "page.quillmar"), "--lang", "ru", "--decimal-separator", ",",
             "--report", str(work / "r.txt"), "--csv", str(work / "c.csv")], 0)
        self.assertEqual((work / "r.txt").read_bytes(), page_report)
        self.assertEqual((work / "c.csv").read_bytes(), page_csv)
        # And the command line's set file opens in the page, by the file picker.
        cli(cli_args(dict(SHAFT, rpm="120"), "en", ".") + ["--set", str(work / "cli.quillmar"),
            "--report", str(work / "cli.txt")], 0)
        self.driver.find_element(By.ID, "reset").click()
        self.script("await new Promise(r => setTimeout(r, 100));")
        self.driver.find_element(By.ID, "open").send_keys(str(work / "cli.quillmar"))
        self.script("while (document.getElementById('set-count').textContent !== '1')"
                    "  await new Promise(r => setTimeout(r, 20));")
        self.script("document.getElementById('lang').value = 'en';"
                    "document.getElementById('lang').dispatchEvent(new Event('change'));")
        self.assertEqual(self.downloaded("download-report", "Report.txt"),
                         (work / "cli.txt").read_bytes())
        # Dropping a file on the page opens it too, asking first since the set holds a run.
        self.script("const dt = new DataTransfer();"
                    "dt.items.add(new File([args[0]], 'cli.quillmar'));"
                    "document.body.dispatchEvent(new DragEvent('drop',"
                    "  {dataTransfer: dt, bubbles: true, cancelable: true}));",
                    (work / "cli.quillmar").read_text())
        self.driver.find_element(By.CSS_SELECTOR, "dialog button[value='0']").click()
        self.script("while (document.getElementById('set-count').textContent !== '2')"
                    "  await new Promise(r => setTimeout(r, 20));")
        self.driver.find_element(By.ID, "reset").click()
        self.script("await new Promise(r => setTimeout(r, 100));")
        self.driver.find_element(By.ID, "open").send_keys(str(work / "cli.quillmar"))
        self.script("while (document.getElementById('set-count').textContent !== '1')"
                    "  await new Promise(r => setTimeout(r, 20));")
        # A file that is no set is refused with the message, the set left as it was.
        (work / "bad.quillmar").write_text("{\"format\": 1}")
        self.driver.find_element(By.ID, "open").send_keys(str(work / "bad.quillmar"))
        dialog = self.driver.find_element(By.CSS_SELECTOR, "dialog button[value='0']")
        dialog.click()
        self.script("while (!document.getElementById('error').textContent)"
                    "  await new Promise(r => setTimeout(r, 20));")
        self.assertIn("not a Quillmar set", self.driver.find_element(By.ID, "error").text)
        self.assertEqual(self.driver.find_element(By.ID, "set-count").text, "1")
        # Bytes that are no UTF-8 (a note saved as Latin-1) are refused as the command line
        # refuses them, never read with U+FFFD in their place.
        latin1 = (work / "cli.quillmar").read_bytes().replace(b'"note": ""', b'"note": "caf\xe9"')
        (work / "latin1.quillmar").write_bytes(latin1)
        refused = cli(["--open", str(work / "latin1.quillmar"), "--lang", "en"], 65).stderr
        self.script("document.getElementById('error').textContent = '';")
        self.driver.find_element(By.ID, "open").send_keys(str(work / "latin1.quillmar"))
        self.driver.find_element(By.CSS_SELECTOR, "dialog button[value='0']").click()
        self.script("while (!document.getElementById('error').textContent"
                    "  && document.getElementById('set-count').textContent === '1')"
                    "  await new Promise(r => setTimeout(r, 20));")
        error = self.driver.find_element(By.ID, "error").text
        self.assertIn("this is not JSON text", error)
        self.assertIn(error.encode(), refused)
        self.assertEqual(self.driver.find_element(By.ID, "set-count").text, "1")

    def test_set_file_keeps_groups_notes_and_assumptions_through_the_page(self):
        work = Path(tempfile.mkdtemp(prefix="quillmar-groups-"))
        # Two series of the command line made one set, a note on a run, a band of 40 mm.
        sets = []
        for sweep in ["rpm=50:150:50", "diameter=80:100:20"]:
            cli(cli_args(SHAFT, "ru", ",") + ["--sweep", sweep, "--band", "40", "--set",
                str(work / "s.quillmar")], 0)
            sets.append(json.loads((work / "s.quillmar").read_text()))
        both = sets[0]
        both["groups"] += sets[1]["groups"]
        both["runs"] += [dict(run, group=2) for run in sets[1]["runs"]]
        both["runs"][1]["note"] = "a note, «kept»"
        (work / "both.quillmar").write_text(json.dumps(both, ensure_ascii=False))
        cli(["--open", str(work / "both.quillmar"), "--set", str(work / "cli.quillmar")], 0)
        self.driver.find_element(By.ID, "open").send_keys(str(work / "both.quillmar"))
        self.script("while (document.getElementById('set-count').textContent !== '5')"
                    "  await new Promise(r => setTimeout(r, 20));")
        # The page shows the file's assumptions and writes the set as the command line does.
        self.assertEqual(self.driver.find_element(By.ID, "band").get_attribute("value"), "40")
        self.assertEqual(self.downloaded("download-set", "Set.quillmar"),
                         (work / "cli.quillmar").read_bytes())
        # A series in the page is a group of its own; the set file takes the band as typed.
        self.script("for (const [id, v] of [['series-from', '50'], ['series-to', '150'],"
                    "  ['series-step', '50']]) document.getElementById(id).value = v;"
                    "await quillmar.series();")
        self.driver.find_element(By.CSS_SELECTOR, "#check-box summary").click()
        band = self.driver.find_element(By.ID, "band")
        band.clear()
        band.send_keys("45")
        written = json.loads(self.downloaded("download-set", "Set.quillmar"))
        self.assertEqual(written["groups"], ["n 50…150 / 50", "D 80…100 / 20", "n 50…150 / 50"])
        self.assertEqual([r["group"] for r in written["runs"]], [1, 1, 1, 2, 2, 3, 3, 3])
        self.assertEqual(written["runs"][1]["note"], "a note, «kept»")
        self.assertEqual(written["assumptions"]["bandWidth"], 45)

    def test_cancel_ends_a_long_grid_at_once_and_the_page_answers_meanwhile(self):
        # Two hundred million distances: no mode comes near 100 mm. The search leaps over
        # rejected angles, so that fewer would end before the progress shows.
        self.fill(dict(SHAFT, **{"h-from": "0", "h-to": "100000000", "thickness": "100"}),
                  "en", ".")
        self.driver.find_element(By.ID, "solve").click()
        self.script("while (!document.getElementById('progress').textContent)"
                    "  await new Promise(r => setTimeout(r, 20));")
        progress = self.driver.find_element(By.ID, "progress").text
        self.assertIn("Distances walked", progress)
        # The page answers while the core works: a field takes typing.
        started = time.monotonic()
        self.driver.find_element(By.ID, "series-from").send_keys("5")
        self.assertLess(time.monotonic() - started, 1.0)
        self.assertTrue(self.driver.execute_script(
            "return document.body.classList.contains('busy')"))
        cancel = self.driver.find_element(By.ID, "cancel")
        self.assertTrue(cancel.is_displayed())
        # Escape cancels; timed in the page, from the key to the page being idle again.
        elapsed = self.script(
            "const started = performance.now();"
            "document.getElementById('series-from').dispatchEvent(new KeyboardEvent('keydown',"
            "  {key: 'Escape', bubbles: true}));"
            "while (document.body.classList.contains('busy'))"
            "  await new Promise(r => setTimeout(r, 5));"
            "return performance.now() - started;")
        self.assertLess(elapsed, 1000)
        self.assertTrue(self.script("return quillmar.log();").endswith("Solving cancelled\n"))

    def test_plan_follows_the_run_and_its_assumptions_as_the_command_line_prints_it(self):
        # The plan needs only the input: a run that accepts nothing has one too.
        for name, fields, options in [("shaft", SHAFT, {}),
                                      ("one wire, a cost", SHAFT, {"wires": "1",
                                                                   "hourly-cost": "1200"}),
                                      ("nothing accepted", dict(SHAFT, **{"alpha-from": "90"}),
                                       {})]:
            with self.subTest(name):
                self.setUp()
                self.fill(fields, "ru", ",")
                self.driver.find_element(By.ID, "solve").click()
                self.wait_idle()
                self.driver.find_element(By.CSS_SELECTOR, "#check-box summary").click()
                for key, value in options.items():
                    element = self.driver.find_element(By.ID, key)
                    element.clear()
                    element.send_keys(value)
                self.script("await new Promise(r => setTimeout(r, 200));")
                args = cli_args(fields, "ru", ",") + ["--plan"]
                for key, value in options.items():
                    args += [f"--{key}", value]
                printed = cli(args).stdout.decode().split("=====  План процесса  =====\n\n")[1]
                plan = self.script("return quillmar.plan();")
                lines = printed.splitlines()[1:]
                shown = ([plan["notice"]] if plan["notice"] else []) + [
                    f"{r['key']}: {r['value']}" for r in plan["rows"]]
                self.assertEqual(shown, lines)

    def test_graph_draws_the_series_points(self):
        self.fill(SHAFT, "en", ",")
        result = self.script("return await quillmar.series();")
        self.assertEqual(result["succeeded"], 11)
        points = self.script("return quillmar.graphPoints();")
        self.assertEqual(len(points), 11)
        # Each point is drawn where it is seen: nothing covers it on the page.
        drawn = self.script(
            "return [...document.querySelectorAll('#graph circle')].map(c => {"
            "  c.scrollIntoView({block: 'center'});"
            "  const s = c.getBoundingClientRect();"
            "  return document.elementFromPoint(s.x + s.width / 2, s.y + s.height / 2) === c; });")
        self.assertEqual(drawn, [True] * 11)
        xs = [p["x"] for p in points]
        self.assertEqual(xs, sorted(xs))
        self.assertEqual(self.downloaded("download-png", "Graph.png")[:8], b"\x89PNG\r\n\x1a\n")
        self.assertIn(b"<circle", self.downloaded("download-svg", "Graph.svg"))

    def two_series(self):
        """Two groups in the set: n 50 to 150 by 10, then D 80 to 120 by 10."""
        self.fill(SHAFT, "en", ",")
        self.script("await quillmar.series();")
        self.script("document.getElementById('series-field').value = '2';"
                    "for (const [id, v] of [['series-from', '80'], ['series-to', '120'],"
                    "  ['series-step', '10']]) document.getElementById(id).value = v;"
                    "await quillmar.series();")

    def test_graph_at_phone_width_keeps_its_texts_apart_with_a_legend_of_groups(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
        try:
            self.setUp()
            self.two_series()
            # A line for each group in its colour, named in the legend; the page no wider
            # than the screen.
            drawn = self.script(
                "const svg = document.querySelector('#graph svg');"
                "const boxes = [...svg.querySelectorAll('text')].map(t => t.getBBox());"
                "const overlaps = [];"
                "boxes.forEach((a, i) => boxes.slice(i + 1).forEach(b => {"
                "  if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height"
                "      && b.y < a.y + a.height) overlaps.push([a.x, a.y, b.x, b.y]); }));"
                "return {overlaps, lines: [...svg.querySelectorAll('polyline')].map("
                "  l => l.getAttribute('stroke')), texts: [...svg.querySelectorAll('text')].map("
                "  t => t.textContent), wide: document.documentElement.scrollWidth,"
                "  screen: innerWidth, svg: svg.getBoundingClientRect().right};")
            self.assertEqual(drawn["overlaps"], [])
            self.assertEqual(len(drawn["lines"]), 2)
            self.assertNotEqual(drawn["lines"][0], drawn["lines"][1])
            self.assertIn("n 50…150 / 10", drawn["texts"])
            self.assertIn("D 80…120 / 10", drawn["texts"])
            self.assertLessEqual(drawn["svg"], drawn["screen"])
            self.assertLessEqual(drawn["wide"], drawn["screen"])
            # What it shows, in words, for a screen reader.
            self.assertIn("№1: ", self.driver.find_element(By.ID, "graph-description")
                          .get_attribute("textContent"))
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_set_table_rounds_as_the_log_and_its_scroll_box_takes_focus(self):
        self.two_series()
        # 0.49960... and the like to 15 digits before.
        cells = self.script("return [...document.querySelectorAll('#set tbody td')]"
                            "  .map(td => td.textContent);")
        self.assertEqual([c for c in cells if re.fullmatch(r"[-\d,.]{9,}", c)], [])
        box = self.driver.find_element(By.CSS_SELECTOR, ".table-scroll")
        self.assertEqual(box.get_attribute("tabindex"), "0")

    def test_axe_finds_no_violation_in_either_language_or_scheme(self):
        axe = AXE.read_text()
        for scheme in ["light", "dark"]:
            for lang in ["ru", "en"]:
                with self.subTest(scheme=scheme, lang=lang):
                    self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                        "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                    self.setUp()
                    self.two_series()
                    self.fill(SHAFT, lang, ",")
                    self.driver.find_element(By.ID, "solve").click()
                    self.wait_idle()
                    self.driver.find_element(By.CSS_SELECTOR, "#check-box summary").click()
                    self.driver.execute_script(axe)
                    found = self.script(
                        "const r = await axe.run(document, {resultTypes: ['violations']});"
                        "return r.violations.map(v => v.id + ': ' + v.nodes.map("
                        "  n => n.target.join(' ')).join(', '));")
                    self.assertEqual(found, [])
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
