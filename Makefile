# Thin wrapper around CMake; see README.md.
BUILD    ?= build
SANBUILD ?= build-sanitize
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
# OFF builds without the reader of Internet mail (GMime), for a host that
# lacks it.
TAVRO_MAILBOX ?= ON

.PHONY: all tavro pot test sanitize tsan demo bench install uninstall package fuzz windows windows-test dist-windows web web-test clean

all: tavro

# The Debian packages that the tests need besides GoogleTest (the manual
# pages' formatting, man -L, the .deb round trip and its lintian check, the
# report's schema check and its browser); each build with tests and each
# test run installs what is missing. The browser test's screenshot wants a
# Japanese font, installed where fontconfig knows none.
TESTDEBS ?= groff-base man-db dpkg-dev file lintian python3 python3-jsonschema chromium locales libc-l10n
JAFONT    = fc-list :lang=ja 2>/dev/null | grep -q . || sh tools/needdebs.sh fonts-ipafont-gothic
# The Japanese UTF-8 locale, under which the tests run the program at a
# terminal, made where the machine lacks it (locales brings localedef).
JALOCALE  = locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' || localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
# The build's own: the report's JSON library.
BUILDDEBS ?= nlohmann-json3-dev gettext
# The build's own beyond the compiler and CMake: GMime and pkg-config for
# the mailbox reader, and s-nail, which writes test mail.
ifeq ($(TAVRO_MAILBOX),ON)
MAILDEBS ?= libgmime-3.0-dev pkg-config
TESTDEBS += s-nail
endif
CMAKE = cmake -DTAVRO_MAILBOX=$(TAVRO_MAILBOX)

$(BUILD)/Makefile:
	sh tools/needdebs.sh libgtest-dev $(BUILDDEBS) $(MAILDEBS)
	$(CMAKE) -S . -B $(BUILD)

tavro: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

# po/tavro.pot made anew from the messages marked in the sources.
pot: $(BUILD)/Makefile
	cmake --build $(BUILD) --target pot

# The build stays quiet unless it fails, when its log is shown whole; of
# ctest's lines come those of the tests that did not pass, with their
# output, and its summary (the whole list is kept in $(BUILD)/test.log).
PASSED = ^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +\#[0-9]+: .* +Passed +[0-9.]+ sec$$
test:
	@mkdir -p $(BUILD)
	@{ sh tools/needdebs.sh libgtest-dev $(BUILDDEBS) $(MAILDEBS) $(TESTDEBS) && { $(JAFONT); } && { $(JALOCALE); } && $(CMAKE) -S . -B $(BUILD) && cmake --build $(BUILD) -j $(JOBS); } > $(BUILD)/test-build.log 2>&1 \
		|| { cat $(BUILD)/test-build.log; echo "make test: the build failed; its log is $(BUILD)/test-build.log"; exit 1; }
	@cd $(BUILD) && { ctest --output-on-failure --timeout 300 -j $(JOBS) > test.log 2>&1; status=$$?; \
		grep -Ev '$(PASSED)' test.log; exit $$status; }

$(SANBUILD)/Makefile:
	sh tools/needdebs.sh libgtest-dev $(BUILDDEBS) $(MAILDEBS)
	$(CMAKE) -S . -B $(SANBUILD) -DTAVRO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

sanitize: $(SANBUILD)/Makefile
	sh tools/needdebs.sh $(TESTDEBS)
	@$(JAFONT)
	@$(JALOCALE)
	cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure --timeout 300 -j $(JOBS)

# The read-ahead's tests under ThreadSanitizer: the pool itself and the same
# tournaments read with one thread and with many.
TSANBUILD ?= build-tsan
$(TSANBUILD)/Makefile:
	sh tools/needdebs.sh libgtest-dev $(BUILDDEBS) $(MAILDEBS)
	$(CMAKE) -S . -B $(TSANBUILD) -DTAVRO_TSAN=ON -DCMAKE_BUILD_TYPE=Debug

tsan: $(TSANBUILD)/Makefile
	cmake --build $(TSANBUILD) -j $(JOBS) --target tavro tests_platform tests_cli
	cd $(TSANBUILD) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tools/tsan-glib.supp" \
		ctest --output-on-failure --timeout 300 -j $(JOBS) -R '^(ReadAhead|ReadThreads|ParallelChecks|ParallelMbox)\.'

# Timings of whole runs on generated tournaments, built for speed.
RELBUILD ?= build-release
bench:
	sh tools/needdebs.sh libgtest-dev python3 time $(BUILDDEBS) $(MAILDEBS)
	$(CMAKE) -S . -B $(RELBUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELBUILD) -j $(JOBS) >/dev/null
	bash bench/run.sh $(RELBUILD)

# The program, stripped, its manual pages and its documents under
# $(DESTDIR)$(PREFIX), built apart from the tests (no GoogleTest needed);
# uninstall (with the same DESTDIR) removes what the last install put in
# place. package makes a Debian package of the same. CMake lists every
# install in install_manifest.txt, the package's staging as well, so the
# list of make install is kept apart, as installed.txt, and uninstall reads
# that one alone.
PREFIX    ?= /usr/local
INSTBUILD ?= build-install
# TAVRO_WEB=OFF installs and packages without the checker page's template
# (make web), which --checker-page then says it lacks.
TAVRO_WEB ?= ON
ifeq ($(TAVRO_WEB),ON)
WEBPAGE = $(abspath $(WEBBUILD))/tavro-checker.html
INSTWEB = web
endif
$(INSTBUILD)/Makefile:
	sh tools/needdebs.sh $(BUILDDEBS) $(MAILDEBS)
	$(CMAKE) -S . -B $(INSTBUILD) -DTAVRO_TESTS=OFF -DCMAKE_BUILD_TYPE=Release

install: $(INSTWEB) $(INSTBUILD)/Makefile
	$(CMAKE) -S . -B $(INSTBUILD) -DTAVRO_CHECKER_TEMPLATE="$(WEBPAGE)" >/dev/null
	cmake --build $(INSTBUILD) -j $(JOBS) --target tavro
	rm -f $(INSTBUILD)/install_manifest.txt
	DESTDIR="$(DESTDIR)" cmake --install $(INSTBUILD) --prefix "$(PREFIX)" --strip; status=$$?; \
	[ ! -f $(INSTBUILD)/install_manifest.txt ] || mv $(INSTBUILD)/install_manifest.txt $(INSTBUILD)/installed.txt; \
	exit $$status

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST="$(abspath $(INSTBUILD))/installed.txt" -P cmake/uninstall.cmake

package: $(INSTWEB) $(INSTBUILD)/Makefile
	sh tools/needdebs.sh dpkg-dev file
	$(CMAKE) -S . -B $(INSTBUILD) -DTAVRO_CHECKER_TEMPLATE="$(WEBPAGE)" >/dev/null
	cmake --build $(INSTBUILD) -j $(JOBS) --target tavro
	cd $(INSTBUILD) && cpack -G DEB

# The fuzz targets, built with clang apart from the program's build, each run
# for FUZZ_SECONDS seconds from its seed corpus (fuzz/README.md).
FUZZBUILD    ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 4
fuzz:
	sh fuzz/toolchain.sh
	sh tools/needdebs.sh libgmime-3.0-dev pkg-config
	cmake -S fuzz -B $(FUZZBUILD) -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(FUZZBUILD) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash fuzz/run.sh $(FUZZBUILD)

# The tour of the sample tournament; the build stays quiet unless it fails.
# The report of its check run is kept in $(BUILD)/demo.
demo:
	@mkdir -p $(BUILD)/demo
	@{ sh tools/needdebs.sh libgtest-dev $(BUILDDEBS) $(MAILDEBS) && $(CMAKE) -S . -B $(BUILD) && cmake --build $(BUILD) -j $(JOBS) --target tavro; } > $(BUILD)/demo-build.log 2>&1 \
		|| { cat $(BUILD)/demo-build.log; echo "make demo: the build failed; its log is $(BUILD)/demo-build.log"; exit 1; }
	@sh samples/demo.sh $(abspath $(BUILD)/tavro) $(abspath $(BUILD)/demo)

# The Windows build: $(WINBUILD)/tavro.exe cross-built with mingw-w64
# (static, stripped); windows-test runs its tests under wine and compares
# the sample tournament's results with the Linux build's; dist-windows makes
# the release zip. The cross compiler and wine are installed when missing.
WINBUILD ?= build-windows
# The mingw-w64 cross compiler (posix threads), GoogleTest's sources to build
# for it, wine to run the tests, groff and zip for the release.
WINDEBS ?= g++-mingw-w64-x86-64-posix googletest wine wine64 groff zip gettext dpkg-dev
# The mailbox reader's libraries, cross-built from Debian's sources once per
# machine (tools/windeps/gmime.sh, cached outside the clone): the tools of
# their builds and Debian's zlib for mingw-w64.
ifeq ($(TAVRO_MAILBOX),ON)
WINDEBS += meson ninja-build pkg-config autoconf automake libtool dpkg-dev python3 libz-mingw-w64-dev
WINDEPS = JOBS=$(JOBS) sh tools/windeps/gmime.sh
else
WINDEPS = true
endif
windows:
	sh tools/needdebs.sh $(WINDEBS)
	windeps=$$($(WINDEPS)) && intl=$$(JOBS=$(JOBS) sh tools/windeps/intl.sh) && \
	cmake -S . -B $(WINBUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DTAVRO_MAILBOX=$(TAVRO_MAILBOX) -DTAVRO_WINDEPS="$$windeps" -DTAVRO_WININTL="$$intl" >/dev/null
	cmake --build $(WINBUILD) -j $(JOBS) --target tavro

windows-test: dist-windows tavro
	cmake --build $(BUILD) -j $(JOBS) --target tests_wineconsole
	cmake --build $(WINBUILD) -j $(JOBS)
	sh tests/wine/run-tests.sh $(WINBUILD) $(BUILD)/tavro dist

dist-windows: windows $(INSTWEB)
	sh windows/dist.sh $(WINBUILD) $(WEBPAGE)

# The checker page's template (--checker-page): tavro's own subsystems built
# to WebAssembly with emscripten (src/web/), in $(WEBBUILD)/tavro-checker.html
# and beside the program in $(BUILD). emscripten's optimiser finds its
# JavaScript parser through NODE_PATH. web-test checks AK files through the
# page in headless chromium and through the program, and measures the page.
WEBBUILD ?= build-web
WEBDEBS  ?= emscripten nodejs
export NODE_PATH ?= /usr/share/nodejs
web:
	sh tools/needdebs.sh $(WEBDEBS)
	@mkdir -p $(WEBBUILD) $(BUILD)
	g++ -std=c++20 -O1 -o $(WEBBUILD)/cp932lit fuzz/tools/cp932lit.cpp
	cmake -S src/web -B $(WEBBUILD) -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/emscripten.cmake) \
		-DCMAKE_BUILD_TYPE=Release -DTAVRO_CP932LIT=$(abspath $(WEBBUILD))/cp932lit >/dev/null
	cmake --build $(WEBBUILD) -j $(JOBS)
	cp $(WEBBUILD)/tavro-checker.html $(BUILD)/tavro-checker.html

web-test: web tavro
	sh tools/needdebs.sh chromium python3
	@$(JAFONT)
	/usr/bin/python3 tests/web/page_test.py $(BUILD)/tavro samples $(WEBBUILD)

clean:
	rm -rf $(BUILD) $(SANBUILD) $(TSANBUILD) $(RELBUILD) $(FUZZBUILD) $(INSTBUILD) $(WINBUILD) $(WEBBUILD)
