# `make bench-search-quality`: how well the course search finds the page a reader wants, on real
# documentation from Debian's packages converted into courses (bench/docsToPageSet.py, from the
# folder's index.html, or the page a set names after a second colon), against a
# plain BM25 over the same extracted text: hit@1, hit@3 and mean reciprocal rank for each set of
# questions (bench/questions-*.tsv). The ranking was tuned on Python's and PostgreSQL's
# documentation. The questions of the other sets were each written before their set was first
# run; the ranking was then also tuned on what the first runs of Git, SQLite, CMake, GTK, Django,
# GLib, Apache, pytest, Node.js, Postfix, Wireshark, Sphinx, libadwaita, and of the sets from
# SQLAlchemy to VTE, in batches. The questions of these last thirty-six, and of the sets after
# them, were written without a search by someone who had not seen the ranking. The sets from
# Requests to Babel were first run on a later ranking, and the weight of words that stand near one
# another was then set on all of these, and the fields' weights and saturation were searched on
# them; those from libvips on are not tuned on, but for SDL, whose first run showed that Doxygen's
# listings were read as text.
# Not part of `make test`.
QUALITY_COURSES ?= bench-results/quality
QUALITY_SETS := python:/usr/share/doc/python3.11/html postgresql:/usr/share/doc/postgresql-doc-15/html \
	git:/usr/share/doc/git-doc sqlite:/usr/share/doc/sqlite3 cmake:/usr/share/doc/cmake-data/html \
	gtk:/usr/share/doc/libgtk-4-doc/gtk4 django:/usr/share/doc/python-django-doc/html \
	glib:/usr/share/doc/libglib2.0-doc/glib apache:/usr/share/doc/apache2-doc/manual/en \
	pytest:/usr/share/doc/python-pytest-doc/html nodejs:/usr/share/doc/nodejs/api \
	postfix:/usr/share/doc/postfix/html wireshark:/usr/share/doc/wireshark/wsug_html_chunked \
	sphinx:/usr/share/doc/sphinx-doc/html adwaita:/usr/share/doc/libadwaita-1 \
	sqlalchemy:/usr/share/doc/python-sqlalchemy-doc/html flask:/usr/share/doc/python-flask-doc/html \
	libsoup:/usr/share/doc/libsoup-3.0 bind9:/usr/share/doc/bind9-doc/arm \
	octave:/usr/share/doc/octave/octave.html ffmpeg:/usr/share/doc/ffmpeg/manual \
	cryptography:/usr/share/doc/python-cryptography-doc/html \
	pango:/usr/share/doc/libpango1.0-doc/reference/Pango jinja:/usr/share/doc/python-jinja2-doc/html \
	scons:/usr/share/doc/scons/HTML gtk3:/usr/share/doc/libgtk-3-doc/gtk3 \
	handbook:/usr/share/doc/debian-handbook/html/en-US erlang:/usr/share/doc/erlang-doc/doc \
	gtkmm:/usr/share/doc/libgtkmm-4.0-doc/reference/html \
	werkzeug:/usr/share/doc/python-werkzeug-doc/html rsyslog:/usr/share/doc/rsyslog-doc/html \
	valgrind:/usr/share/doc/valgrind/html vim:/usr/share/doc/vim/html \
	imagemagick:/usr/share/doc/imagemagick-6-common/html jsonglib:/usr/share/doc/json-glib-1.0 \
	sympy:/usr/share/doc/python-sympy-doc/html qt5:/usr/share/qt5/doc/qtcore:qtcore-index.html \
	lxml:/usr/share/doc/python-lxml/html pixbuf:/usr/share/doc/libgdk-pixbuf2.0-doc/html/gdk-pixbuf \
	pygments:/usr/share/doc/python-pygments-doc/html scipy:/usr/share/doc/python-scipy-doc/html \
	libxml2:/usr/share/doc/libxml2/html pillow:/usr/share/doc/python-pil-doc/html \
	cairo:/usr/share/gtk-doc/html/cairo vte:/usr/share/doc/vte-2.91 \
	requests:/usr/share/doc/python-requests-doc/html click:/usr/share/doc/python-click-doc/html \
	markdown:/usr/share/doc/python-markdown-doc/docs \
	glibmm:/usr/share/doc/libglibmm-2.68-doc/reference/html sourceview:/usr/share/doc/gtksourceview5 \
	h5py:/usr/share/doc/python-h5py-doc/html babel:/usr/share/doc/python-babel-doc/html \
	vips:/usr/share/gtk-doc/html/libvips hypothesis:/usr/share/doc/python-hypothesis-doc/html \
	poppler:/usr/share/gtk-doc/html/poppler aiohttp:/usr/share/doc/python-aiohttp-doc/html \
	mako:/usr/share/doc/python-mako-doc/html attrs:/usr/share/doc/python-attr-doc/html \
	setuptools:/usr/share/doc/python-setuptools-doc/html cffi:/usr/share/doc/python-cffi-doc/html \
	mpmath:/usr/share/doc/python-mpmath-doc/html scrapy:/usr/share/doc/python-scrapy-doc/html \
	xarray:/usr/share/doc/python-xarray-doc/html tornado:/usr/share/doc/python-tornado-doc/html \
	libportal:/usr/share/doc/libportal-doc/html/libportal-1 girepository:/usr/share/gtk-doc/html/gi \
	astropy:/usr/share/doc/python-astropy-doc/html psycopg2:/usr/share/doc/python-psycopg2-doc/html \
	celery:/usr/share/doc/python-celery-doc/html gnutls:/usr/share/doc/gnutls-doc/api-reference \
	gevent:/usr/share/doc/python-gevent-doc/html dask:/usr/share/doc/python-dask-doc/html \
	sdl2:/usr/share/doc/libsdl2-doc/html:files.html kombu:/usr/share/doc/python-kombu-doc/html

bench-search-quality: PACKAGES += python3-lxml python3.11-doc postgresql-doc-15 git-doc sqlite3-doc cmake-doc \
	libgtk-4-doc python-django-doc libglib2.0-doc apache2-doc python-pytest-doc nodejs-doc \
	postfix-doc wireshark-doc sphinx-doc libadwaita-1-doc python-sqlalchemy-doc python-flask-doc \
	libsoup-3.0-doc bind9-doc octave-doc ffmpeg-doc python-cryptography-doc libpango1.0-doc \
	python-jinja2-doc scons-doc libgtk-3-doc debian-handbook erlang-doc libgtkmm-4.0-doc \
	python-werkzeug-doc rsyslog-doc valgrind vim-doc imagemagick-6-doc libjson-glib-doc \
	python-sympy-doc qtbase5-doc-html python-lxml-doc libgdk-pixbuf2.0-doc python-pygments-doc \
	python-scipy-doc libxml2-doc python-pil-doc libcairo2-doc libvte-2.91-doc python-requests-doc \
	python-click-doc python-markdown-doc libglibmm-2.68-doc libgtksourceview-5-doc python-h5py-doc \
	python-babel-doc libvips-doc python-hypothesis-doc libpoppler-glib-doc python-aiohttp-doc \
	python-mako-doc python-attr-doc python-setuptools-doc python-cffi-doc python-mpmath-doc \
	python-scrapy-doc python-xarray-doc python-tornado-doc libportal-doc libgirepository1.0-doc \
	python-astropy-doc python-psycopg2-doc python-celery-doc gnutls-doc python-gevent-doc \
	python-dask-doc libsdl2-doc python-kombu-doc

.PHONY: bench-search-quality
bench-search-quality: build
	cmake --build $(BUILD_DIR) --target search_quality_bench
	@for set in $(QUALITY_SETS); do \
	  name=$${set%%:*}; docs=$${set#*:}; home=index.html; \
	  case $$docs in *:*) home=$${docs#*:}; docs=$${docs%%:*};; esac; \
	  /usr/bin/python3 -B bench/docsToPageSet.py $$docs $(QUALITY_COURSES)/$$name --home $$home \
	    || exit 1; \
	  ./$(BUILD_DIR)/tests/search_quality_bench $(QUALITY_COURSES)/$$name \
	    $(CURDIR)/bench/questions-$$name.tsv || exit 1; \
	  echo; \
	done
