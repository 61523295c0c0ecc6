#!/usr/bin/env python3
"""Every test ctest lists for the build folder given runs with
XDG_CONFIG_HOME set to an absolute folder away from the user's ~/.config,
so no test reads or writes the user's settings file. The tests the test
programs declare when they are built (gtest_discover_tests) are listed too.

Usage: test_environment_test.py BUILD_DIR"""
import json
import os
import subprocess
import sys


def main():
    build = sys.argv[1]
    listed = subprocess.run(['ctest', '--show-only=json-v1'], cwd=build, capture_output=True, text=True, check=True)
    tests = json.loads(listed.stdout)['tests']
    home = os.path.realpath(os.path.expanduser('~'))
    user_config = os.path.join(home, '.config')
    problems = []
    for t in tests:
        env = {}
        for p in t.get('properties', []):
            if p['name'] == 'ENVIRONMENT':
                for item in p['value']:
                    name, _, value = item.partition('=')
                    env[name] = value
        where = env.get('XDG_CONFIG_HOME')
        if where is None:
            problems.append(t['name'] + ': no XDG_CONFIG_HOME')
        elif not os.path.isabs(where):
            problems.append(t['name'] + ': XDG_CONFIG_HOME is not absolute: ' + where)
        elif os.path.commonpath([os.path.realpath(where), user_config]) == user_config:
            problems.append(t['name'] + ': XDG_CONFIG_HOME is the user\'s: ' + where)
    if len(tests) < 10:
        problems.append('ctest listed %d tests: is %s a configured build?' % (len(tests), build))
    for p in problems:
        print('FAIL', p)
    print('%d tests checked' % len(tests))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
