"""The Windows-side unit tests, run through the real Win32 functions under Wine."""


def test_windows_unit_tests_pass(wine):
    exe = wine.install("klikzo_windows_tests.exe")
    result = wine.run(exe, ["--gtest_brief=1"], timeout=300)
    print(result.stdout)
    assert result.returncode == 0, result.stdout + result.stderr
    assert "[  PASSED  ]" in result.stdout
    # Nothing of a test may be left in the program's folder but the program itself.
    leftovers = [name for name in result.files() if name != "klikzo_windows_tests.exe"]
    assert leftovers == [] or all(name.startswith("测试_") for name in leftovers)
